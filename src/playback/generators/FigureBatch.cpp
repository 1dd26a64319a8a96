#include "playback/generators/FigureBatch.h"

#include <algorithm>
#include <cmath>

#include "common/SafeTruncate.h"
#include "playback/generators/SineBatch.h"

namespace {

// A batch sine may be a few units in the last place away from std::sin. Only a sum that close
// to an integer could truncate differently, so such a sum is taken again with std::sin.
std::int64_t offsetValue(double argument, double sine, double scale, double value) {
  const double sum = sine * scale + value;
  const double margin = 1e-12 * (std::fabs(scale) + std::fabs(value) + std::fabs(sum) + 1.0);
  // Below 2^53 the fraction is exact; beyond it (or for NaN) there is none to judge by.
  if (std::fabs(sum) < 9e15) {
    const auto whole = static_cast<std::int64_t>(sum);
    const double fraction = std::fabs(sum - static_cast<double>(whole));
    if (fraction > margin && 1.0 - fraction > margin) return whole;
  }
  return truncateToInt64(std::sin(argument) * scale + value);
}

}  // namespace

void FigureBatch::Flush() {
  sinBatch(arguments_.data(), sines_.data(), count_);
  for (std::size_t i = 0; i < count_; ++i) Write(axes_[i], arguments_[i], sines_[i]);
  count_ = 0;
}

void FigureBatch::Write(const Axis& axis, double argument, double sine) {
  if (!axis.wide) {
    if (space_.IsHeld(axis.coarse)) return;
    const double value = space_.ValueOf(axis.coarse);
    const std::int64_t v = std::clamp<std::int64_t>(offsetValue(argument, sine, axis.scale, value), 0, 255);
    space_.SetChannel(axis.coarse, static_cast<std::uint8_t>(v));
    return;
  }
  if (space_.IsHeld(axis.coarse) || space_.IsHeld(axis.fine)) return;
  const double value = space_.ValueOf(axis.coarse) * 256 + space_.ValueOf(axis.fine);
  const std::int64_t v = std::clamp<std::int64_t>(offsetValue(argument, sine, axis.scale, value), 0, 65535);
  space_.SetChannel(axis.coarse, static_cast<std::uint8_t>(v >> 8));
  space_.SetChannel(axis.fine, static_cast<std::uint8_t>(v));
}
