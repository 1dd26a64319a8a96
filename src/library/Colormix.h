/*
 * A colour mixer: one active flag, a mode, and three dimmer channels it names and enables
 * together.
 */
#pragma once

#include <cstdint>

#include "library/Dimmer.h"

// Three colour channels: red, green, blue, or cyan, magenta, yellow.
struct LuColorMixer {
  bool active = false;
  // True names the channels red, green, blue; false names them cyan, magenta, yellow.
  bool rgb = true;
  LuDimmer colour1;
  LuDimmer colour2;
  LuDimmer colour3;

  // Counts all three channels whether or not each is active.
  std::int32_t highestChannel() const;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("active", self.active);
    visit("rgb", self.rgb);
    visit("colour1", self.colour1);
    visit("colour2", self.colour2);
    visit("colour3", self.colour3);
  }

  bool operator==(const LuColorMixer&) const = default;
};
