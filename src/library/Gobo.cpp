/*
 * Reports a wheel's highest channel, or 0 when its wheel channel is inactive.
 */
#include "library/Gobo.h"

#include <algorithm>

std::int32_t LuGobo::highestChannel() const {
  if (!wheel.active) return 0;
  return std::max({wheel.channel, control1.highestChannel(), control2.highestChannel()});
}
