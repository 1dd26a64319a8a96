#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One channel with an open and a closed value.
struct LuShutter {
  bool active = false;
  std::int32_t channel = 1;
  std::uint8_t onValue = 0;
  std::uint8_t offValue = 0;

  std::int32_t highestChannel() const { return active ? channel : 0; }

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("active", self.active);
    visit("channel", self.channel);
    visit("onValue", self.onValue);
    visit("offValue", self.offValue);
  }

  bool operator==(const LuShutter&) const = default;
};

// A named channel whose fader maps positions 0-255 onto min..max.
struct LuDimmer : LuShutter {
  static constexpr std::int32_t recordVersion = 1;

  std::string name;
  std::uint8_t min = 0;
  std::uint8_t max = 255;
  bool invert = false;

  std::uint8_t valueAt(std::uint8_t position) const;
  // The fader position showing a value; nothing when min equals max.
  std::optional<int> positionOf(std::uint8_t value) const;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    LuShutter::fields(self, visit);
    visit("name", self.name);
    visit("min", self.min);
    visit("max", self.max);
    visit("invert", self.invert);
  }

  bool operator==(const LuDimmer&) const = default;
};

// One entry of a fixture's list of plain dimmer channels.
struct LuDimm : LuDimmer {
  bool intensity = false;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    LuDimmer::fields(self, visit);
    visit("intensity", self.intensity);
  }

  bool operator==(const LuDimm&) const = default;
};
