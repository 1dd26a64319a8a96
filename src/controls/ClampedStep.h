#pragma once

#include <algorithm>

// A position moved by a step that may be far larger than the range, kept within low..high
// without overflowing on the way.
inline int ClampedStep(int position, long long step, int low, int high) {
  return static_cast<int>(
      std::clamp(static_cast<long long>(position) + step, static_cast<long long>(low), static_cast<long long>(high)));
}
