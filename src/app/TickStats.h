#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

// Periods of a running tick against its interval, and the CPU time its thread used. Record is
// called on the tick thread and never allocates; ticks beyond the capacity are not recorded.
class TickStats {
 public:
  using Clock = std::chrono::steady_clock;

  struct Report {
    std::size_t periods = 0;
    std::chrono::microseconds p50{};
    std::chrono::microseconds p99{};
    std::chrono::microseconds max{};
    // The tick thread's CPU time over the recorded span, in percent of one core.
    double cpuPercent = 0.0;
  };

  TickStats(std::chrono::microseconds interval, std::size_t capacity);

  void Record() { Record(Clock::now(), ThreadCpuTime()); }
  void Record(Clock::time_point now, std::chrono::nanoseconds threadCpu);
  // Deviations are |period − interval|.
  Report Summary() const;

  static std::chrono::nanoseconds ThreadCpuTime();

 private:
  std::chrono::microseconds interval_;
  std::vector<std::chrono::microseconds> deviations_;
  bool started_ = false;
  Clock::time_point first_{};
  Clock::time_point last_{};
  std::chrono::nanoseconds firstCpu_{};
  std::chrono::nanoseconds lastCpu_{};
};
