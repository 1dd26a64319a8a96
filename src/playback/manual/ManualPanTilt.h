#pragma once

#include <cstdint>
#include <vector>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualStrips.h"

enum class PadArrow { Up, Down, Left, Right };

struct PanTiltView {
  std::uint16_t x = 0;  // pan
  std::uint16_t y = 0;  // tilt
  std::int32_t mouseStep = 256;
  bool eightBit = true;
  bool held = false;                    // the first fixture's pan channel
  std::vector<DimmerStripView> strips;  // controllers 1 and 2

  bool operator==(const PanTiltView&) const = default;
};

// The Pan/Tilt window's pad, resolution and arrow buttons, "Auto" and controllers. X is pan and
// Y is tilt, each 0-65535; each fixture's swap and invert flags apply as it is written.
class LuPanTiltControl {
 public:
  static constexpr std::uint16_t kCenter = 0x7FFF;

  explicit LuPanTiltControl(LuDmxSpace& space);

  // True when the first fixture changed.
  bool update(const FixtureSelection& selection);
  LuStripGroup& strips() { return strips_; }

  void moveTo(std::uint16_t x, std::uint16_t y);
  void center() { moveTo(kCenter, kCenter); }
  // "1" ... "256"; ignored for an 8-bit first fixture, whose steps are whole 8-bit steps.
  void setResolution(std::int32_t step);
  std::int32_t mouseStep() const { return eightBit_ ? 256 : step_; }
  void arrow(PadArrow arrow);
  // Auto pressed down sends the pad again; released hands pan, tilt and their fine channels back.
  void pressAuto() { moveTo(x_, y_); }
  void releaseAuto();
  PanTiltView refresh();

 private:
  LuDmxSpace& space_;
  LuStripGroup strips_;
  std::uint16_t x_ = kCenter;
  std::uint16_t y_ = kCenter;
  std::int32_t step_ = 256;
  bool eightBit_ = true;
};

// The pad position one arrow press away: by the step for 16-bit types, by one 8-bit step for
// 8-bit types; the pad's ends stop it.
std::uint16_t arrowMoved(std::uint16_t position, bool towardsMaximum, bool eightBit, std::int32_t step);
