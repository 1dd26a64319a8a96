#pragma once

#include <cmath>
#include <cstdint>

// Truncation toward zero that stays defined for any value a damaged file can lead to: NaN
// gives 0 and values beyond the int64 range stop at its ends.
inline std::int64_t truncateToInt64(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9.2e18;
  if (value >= kLimit) return static_cast<std::int64_t>(kLimit);
  if (value <= -kLimit) return -static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(value);
}

// The same for unsigned 32-bit results (scene durations).
inline std::uint32_t truncateToUint32(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 4294967040.0f) return 4294967040u;
  return static_cast<std::uint32_t>(value);
}
