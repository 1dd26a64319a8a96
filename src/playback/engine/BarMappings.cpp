#include "playback/engine/BarMappings.h"

#include <algorithm>
#include <cmath>

#include "common/SafeTruncate.h"

double genSpeedFactorOfBar(std::int32_t position) {
  const std::int32_t s = std::clamp(position, -100, 100);
  // 0.00875 and 0.02984375 as exact fractions, so the ends of the bar give exactly 0.125 and 3.984375.
  return s < 0 ? 1 + s * 7.0 / 800.0 : 1 + s * 191.0 / 6400.0;
}

std::int32_t genSpeedBarOfFactor(double factor) {
  // A factor that is not a number (a damaged file) shows as the bar's middle, the factor 1.
  if (std::isnan(factor)) return 0;
  const double f = std::clamp(factor, 0.125, 4.0);
  const double x = f < 1 ? 114.2857142857143 * (f - 1) : 33.50785340314136 * (f - 1);
  return static_cast<std::int32_t>(std::floor(x + 0.5));
}

double genAmplitudeOfBar(std::int32_t position) { return position * 0.01; }

std::int32_t genAmplitudeBarOf(double factor) {
  return static_cast<std::int32_t>(truncateToInt64(std::floor(factor * 100 + 0.5)));
}

std::int32_t speedPercentOfBar(std::int32_t position) {
  const std::int32_t s = std::clamp(position, -100, 100);
  return s < 0 ? static_cast<std::int32_t>(100 + s * 0.9) : 100 + s * 9;
}

std::int32_t speedBarOfPercent(std::int32_t percent) {
  const std::int32_t p = std::clamp(percent, 10, 1000);
  return p >= 100 ? static_cast<std::int32_t>((p - 100) / 9.0) : static_cast<std::int32_t>((p - 100) / 0.9);
}

double intensityOfBar(std::int32_t position) { return position * 0.01; }

std::int32_t intensityBarOf(double factor) {
  // Rounded down, but a factor set from a position gives that position back (0.29 * 100 is just
  // below 29 in binary); values a file may hold outside the bar, or not a number, land at its ends.
  constexpr double kRepresentationSlack = 1e-9;
  const double position = std::floor(factor * 100 + kRepresentationSlack);
  if (!(position > 0)) return 0;
  return position >= 100 ? 100 : static_cast<std::int32_t>(position);
}
