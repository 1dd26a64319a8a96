/*
 * An inactive pan/tilt uses no channel; fine channels count only in 16-bit mode.
 */
#include "library/Pantilt.h"

#include <algorithm>

std::int32_t LuPanTilt::highestChannel() const {
  if (!active) return 0;
  std::int32_t highest = std::max({panCoarse, tiltCoarse, control1.channel, control2.channel});
  if (!eightBit) highest = std::max({highest, panFine, tiltFine});
  return highest;
}
