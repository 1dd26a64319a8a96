#pragma once

#include <cstdint>

#include "library/Dimmer.h"

// Pan and tilt in 8 bits (one channel each) or 16 bits (coarse and fine), with two auxiliary
// channels.
struct LuPanTilt {
  bool active = false;
  bool eightBit = true;
  std::int32_t panFine = 1;
  std::int32_t panCoarse = 1;
  std::int32_t tiltFine = 1;
  std::int32_t tiltCoarse = 1;
  LuDimmer control1;
  LuDimmer control2;

  // The controls count even when they are not active themselves.
  std::int32_t highestChannel() const;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("active", self.active);
    visit("eightBit", self.eightBit);
    visit("panFine", self.panFine);
    visit("panCoarse", self.panCoarse);
    visit("tiltFine", self.tiltFine);
    visit("tiltCoarse", self.tiltCoarse);
    visit("control1", self.control1);
    visit("control2", self.control2);
  }

  bool operator==(const LuPanTilt&) const = default;
};
