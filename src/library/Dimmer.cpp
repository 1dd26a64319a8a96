/*
 * Maps fader positions 0-255 to channel values and back.
 */
#include "library/Dimmer.h"

std::uint8_t LuDimmer::valueAt(std::uint8_t position) const {
  // For min 10, max 60 and position 51, d = 10, giving 20, or 50 when inverted.
  const int d = (max - min) * position / 255;
  return static_cast<std::uint8_t>(invert ? max - d : min + d);
}

std::optional<int> LuDimmer::positionOf(std::uint8_t value) const {
  if (min == max) return std::nullopt;
  const int position = (value - min) * 255 / (max - min);
  return invert ? 255 - position : position;
}
