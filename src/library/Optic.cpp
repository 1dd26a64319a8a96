/*
 * The highest channel any of the four optics uses, else 0.
 */
#include "library/Optic.h"

#include <algorithm>

std::int32_t LuOptic::highestChannel() const {
  return std::max(
      {0, optic1.highestChannel(), optic2.highestChannel(), optic3.highestChannel(), optic4.highestChannel()});
}
