#include "controls/LinearMap.h"

#include <algorithm>
#include <limits>

LinearMap::LinearMap(double x0, double x1, double y0, double y1) {
  if (x0 == x1) {
    offset_ = y0;
    return;
  }
  slope_ = (y1 - y0) / (x1 - x0);
  offset_ = (x1 * y0 - x0 * y1) / (x1 - x0);
}

int LinearMap::operator()(double x) const {
  const double y = x * slope_ + offset_;
  const double rounded = y >= 0.0 ? y + 0.5 : y - 0.5;
  // A pointer dragged far outside a control with a huge range may map beyond int.
  const double kept = std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                                 static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(kept);
}
