#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "library/FunctionEdits.h"
#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualStrips.h"

struct ColorMixerView {
  Rgb swatch;
  std::vector<DimmerStripView> strips;  // colours 1-3

  bool operator==(const ColorMixerView&) const = default;
};

// The Colour mixer window. The bars show the first fixture's native values; fixtures mixing the
// other way (RGB against CMY) receive the complements that give the same colour.
class LuColorMixerControl {
 public:
  explicit LuColorMixerControl(LuDmxSpace& space);

  bool update(const FixtureSelection& selection) { return strips_.update(selection); }
  LuStripGroup& strips() { return strips_; }

  // Bar k (0-2) moved: all three bar values go to every selected fixture with an active mixer.
  void move(std::size_t bar, std::uint8_t position);
  // The colour dialog closed with OK.
  // Auto pressed down: the bars again, as if bar k had moved.
  void pressAuto(std::size_t bar);
  void chooseColour(Rgb colour);
  ColorMixerView refresh();

 private:
  void writeAll(DmxSpaceState& state, const std::array<std::uint8_t, 3>& rgbValues);

  LuDmxSpace& space_;
  LuStripGroup strips_;
};
