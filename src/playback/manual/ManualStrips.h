#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualDimmer.h"
#include "playback/manual/ManualTargets.h"

// A row of fader strips of one window (optics, plain dimmers, a wheel's channels, pan/tilt
// controllers, intensity and strobe). Strip indices outside the row do nothing.
class LuStripGroup {
 public:
  LuStripGroup(LuDmxSpace& space, std::vector<DimmerFunction> functions);

  // The update entry; true when the first fixture changed, so the window rebuilds its caption.
  bool update(const FixtureSelection& selection);
  void move(std::size_t strip, std::uint8_t position);
  void pressAuto(std::size_t strip);
  void releaseAuto(std::size_t strip);
  std::vector<DimmerStripView> refresh();
  // One strip shown for the first fixture is enough to show the row.
  bool anyVisible() const;

  const ManualTargets& targets() const { return targets_; }
  LuDimmerControl* strip(std::size_t index) { return index < strips_.size() ? &strips_[index] : nullptr; }
  std::size_t size() const { return strips_.size(); }
  std::vector<DimmerStripView> refresh(const DmxSpaceState& state);

 private:
  LuDmxSpace& space_;
  ManualTargets targets_;
  std::vector<LuDimmerControl> strips_;
};

// The Dimmers window: strip k on dimmer k of the type's list, up to 32.
LuStripGroup dimmerListStrips(LuDmxSpace& space);
// The Optic window: optics 1-4.
LuStripGroup opticStrips(LuDmxSpace& space);
