#pragma once

#include <cstdint>
#include <vector>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualStrips.h"

struct LightView {
  bool shutterShown = false;
  bool shutterOn = false;
  bool shutterOff = false;
  bool strobeOff = false;
  std::vector<DimmerStripView> strips;  // intensity, strobe

  bool operator==(const LightView&) const = default;
};

// The Light window: shutter "ON"/"OFF", the intensity and strobe strips and the strobe's "OFF".
class LuLightControl {
 public:
  static constexpr std::size_t kIntensity = 0;
  static constexpr std::size_t kStrobe = 1;

  explicit LuLightControl(LuDmxSpace& space);

  bool update(const FixtureSelection& selection) { return strips_.update(selection); }
  LuStripGroup& strips() { return strips_; }

  void shutter(bool on);
  void strobeOff();
  LightView refresh();

 private:
  LuDmxSpace& space_;
  LuStripGroup strips_;
};
