#pragma once

#include <array>
#include <cstdint>

#include "common/DmxChannels.h"

// The output value of every channel over both universes, which of them manual control holds,
// and the image as of the last finished frame. Indices outside 0-1023 are ignored.
struct DmxImage {
  using Values = std::array<std::uint8_t, kDmxChannels>;

  Values values{};
  std::array<bool, kDmxChannels> held{};
  Values lastFrame{};

  static bool inRange(std::int64_t channel) { return channel >= 0 && channel < kDmxChannels; }

  void SetChannel(std::int64_t channel, std::uint8_t value) {
    if (inRange(channel)) values[static_cast<std::size_t>(channel)] = value;
  }
  std::uint8_t ValueOf(std::int64_t channel) const {
    return inRange(channel) ? values[static_cast<std::size_t>(channel)] : 0;
  }
  bool IsHeld(std::int64_t channel) const { return inRange(channel) && held[static_cast<std::size_t>(channel)]; }
  void SetHeld(std::int64_t channel, bool on) {
    if (inRange(channel)) held[static_cast<std::size_t>(channel)] = on;
  }
  // Written as a select so it compiles to a few vector operations: it runs every tick.
  void ClearUnheld() {
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = held[i] ? values[i] : std::uint8_t{0};
  }
  void KeepLastFrame() { lastFrame = values; }
};
