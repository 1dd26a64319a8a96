#pragma once

#include <array>
#include <cstdint>

#include "output/DmxImage.h"

class LuClub;

// The channels the cue and slot intensities scale: the intensity channel and the dimmer-list
// channels marked as intensity of every installed fixture.
struct IntensityMap {
  std::array<bool, kDmxChannels> channels{};

  bool IsIntensity(std::int64_t channel) const {
    return DmxImage::inRange(channel) && channels[static_cast<std::size_t>(channel)];
  }
  void Mark(std::int64_t channel) {
    if (DmxImage::inRange(channel)) channels[static_cast<std::size_t>(channel)] = true;
  }
};

IntensityMap intensityChannelMap(const LuClub& club);
