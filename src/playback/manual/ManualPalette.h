#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualStrips.h"

struct PaletteView {
  std::size_t slots = 0;                   // the first fixture's; the rest are empty frames
  std::optional<std::size_t> highlighted;  // the slot whose value the wheel shows now
  std::vector<DimmerStripView> strips;     // wheel, controller 1, controller 2

  bool operator==(const PaletteView&) const = default;
};

// One wheel page of the Colour, Gobo or Effect window.
class LuPaletteControl {
 public:
  LuPaletteControl(LuDmxSpace& space, Wheel wheel);

  bool update(const FixtureSelection& selection) { return strips_.update(selection); }
  LuStripGroup& strips() { return strips_; }
  // Whether the first fixture's type has this wheel.
  bool shown() const;

  // Slot k of each selected fixture's own wheel; fixtures with fewer slots are passed over.
  void click(std::size_t slot);
  PaletteView refresh();

 private:
  LuDmxSpace& space_;
  Wheel wheel_;
  LuStripGroup strips_;
  std::optional<std::size_t> highlighted_;
};
