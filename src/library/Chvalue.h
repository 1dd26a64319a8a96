#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

// A list of fixed channel values (reset, blackout, lamp on, lamp off), keyed by the fixture's
// relative channel.
struct LuChValue {
  using Pair = std::pair<std::int32_t, std::uint8_t>;

  std::map<std::int32_t, std::uint8_t> channelValues;
  bool active = false;

  void set(std::int32_t channel, std::uint8_t value) { channelValues[channel] = value; }
  void remove(std::int32_t channel) { channelValues.erase(channel); }
  std::size_t count() const { return channelValues.size(); }
  // The pair at a position in ascending channel order.
  std::optional<Pair> at(std::size_t index) const;
  std::int32_t highestChannel() const;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("channelValues", self.channelValues);
    visit("active", self.active);
  }

  bool operator==(const LuChValue&) const = default;
};
