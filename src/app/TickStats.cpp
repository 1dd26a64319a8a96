/*
 * Records how far each tick's period strays from the interval, into a vector reserved up front so
 * Record never grows it. The first Record only marks the start of the span; each later one adds a
 * deviation until the capacity is reached. Summary sorts a copy for the percentiles and relates
 * the thread's CPU time to wall time over the recorded span.
 */
#include "app/TickStats.h"

#include <time.h>

#include <algorithm>

namespace {

std::chrono::microseconds Percentile(const std::vector<std::chrono::microseconds>& sorted, double fraction) {
  // Nearest rank on the sorted list: with 101 values, 0.99 gives 0.99 × 100 + 0.5 = 99.5,
  // truncated to index 99.
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[index];
}

}  // namespace

TickStats::TickStats(std::chrono::microseconds interval, std::size_t capacity) : interval_(interval) {
  deviations_.reserve(capacity);
}

void TickStats::Record(Clock::time_point now, std::chrono::nanoseconds threadCpu) {
  if (!started_) {
    started_ = true;
    first_ = now;
    firstCpu_ = threadCpu;
  } else if (deviations_.size() < deviations_.capacity()) {
    const auto period = std::chrono::duration_cast<std::chrono::microseconds>(now - last_);
    // Early and late ticks count alike: a 23 ms period against a 25 ms interval gives 2 ms.
    deviations_.push_back(period > interval_ ? period - interval_ : interval_ - period);
  } else {
    // Once full, last_ and lastCpu_ stay put too, so the span Summary measures ends at the last
    // recorded tick.
    return;
  }
  last_ = now;
  lastCpu_ = threadCpu;
}

TickStats::Report TickStats::Summary() const {
  Report report;
  report.periods = deviations_.size();
  if (deviations_.empty()) return report;
  std::vector sorted = deviations_;
  std::sort(sorted.begin(), sorted.end());
  report.p50 = Percentile(sorted, 0.50);
  report.p99 = Percentile(sorted, 0.99);
  report.max = sorted.back();
  const auto wall = std::chrono::duration<double>(last_ - first_).count();
  const auto cpu = std::chrono::duration<double>(lastCpu_ - firstCpu_).count();
  // E.g. 0.05 s of CPU over 10 s of wall time gives 0.5 %.
  report.cpuPercent = wall > 0 ? 100.0 * cpu / wall : 0.0;
  return report;
}

std::chrono::nanoseconds TickStats::ThreadCpuTime() {
  timespec now{};
  // CPU time of the calling thread, so Record must run on the tick's thread for the figure to mean
  // the tick.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
