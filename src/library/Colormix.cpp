/*
 * Reports the mixer's highest colour channel, or 0 while inactive.
 */
#include "library/Colormix.h"

#include <algorithm>

std::int32_t LuColorMixer::highestChannel() const {
  if (!active) return 0;
  return std::max({colour1.channel, colour2.channel, colour3.channel});
}
