#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "library/Dimmer.h"
#include "library/Stringio.h"

// One slot of a wheel.
struct LuIcon {
  static constexpr std::int32_t recordVersion = 1;

  std::string name;
  Bytes picture;  // a complete BMP file image
  std::int32_t value = 0;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("name", self.name);
    visit("picture", self.picture);
    visit("value", self.value);
  }

  bool operator==(const LuIcon&) const = default;
};

// A colour, gobo or effect wheel; the wheel channel's active flag is the wheel's.
struct LuGobo {
  static constexpr std::size_t maxSlots = 24;

  std::vector<LuIcon> slots;
  LuDimmer wheel;
  LuDimmer control1;
  LuDimmer control2;

  std::int32_t highestChannel() const;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("slots", self.slots);
    visit("wheel", self.wheel);
    visit("control1", self.control1);
    visit("control2", self.control2);
  }

  bool operator==(const LuGobo&) const = default;
};
