/*
 * Checks TickStats, which measures how far each tick strays from a fixed period and what share of
 * wall time the thread spent on the CPU. The tests feed Record a synthetic clock and CPU times,
 * then read the percentiles, maximum and CPU percent back from Summary. They also check that
 * recording stops at capacity and that ThreadCpuTime counts work but not sleep.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/TickStats.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(TickStatsTest, ReportsDeviationsBothWaysAndTheThreadsCpuShare) {
  // A 50 ms period with room for 200 records; the first Record only fixes the start, so the 100
  // Records after it give 100 periods.
  TickStats stats(milliseconds(50), 200);
  auto now = TickStats::Clock::time_point{};
  stats.Record(now, nanoseconds(0));
  // 97 exact periods, two late by 3 and 4 ms, one 7 ms early: 5 s in all.
  for (int i = 0; i < 97; ++i) stats.Record(now += milliseconds(50), nanoseconds(0));
  stats.Record(now += milliseconds(53), nanoseconds(0));
  stats.Record(now += milliseconds(54), nanoseconds(0));
  // The 50 ms of CPU over 97×50 + 53 + 54 + 43 = 5000 ms of wall time is the 1 % expected below.
  stats.Record(now += milliseconds(43), milliseconds(50));

  const TickStats::Report report = stats.Summary();
  EXPECT_EQ(report.periods, 100u);
  EXPECT_EQ(report.p50, microseconds(0));
  // Sorted, the deviations are 97 zeros then 3, 4 and 7 ms, so the 99th of 100 is 4 ms, and the 7
  // ms early tick is the largest.
  EXPECT_EQ(report.p99, milliseconds(4));
  EXPECT_EQ(report.max, milliseconds(7));
  EXPECT_NEAR(report.cpuPercent, 1.0, 1e-9);
}

TEST(TickStatsTest, StopsRecordingAtItsCapacity) {
  TickStats stats(milliseconds(10), 2);
  auto now = TickStats::Clock::time_point{};
  // Gaps of 11, 12, 13 and 14 ms deviate by 1 to 4 ms; only the first two fit, so the maximum is 2
  // ms.
  for (int i = 0; i < 5; ++i) stats.Record(now += milliseconds(10 + i), nanoseconds(0));
  const TickStats::Report report = stats.Summary();
  EXPECT_EQ(report.periods, 2u);
  EXPECT_EQ(report.max, milliseconds(2));
  // A TickStats that recorded nothing reports no periods.
  EXPECT_EQ(TickStats(milliseconds(10), 4).Summary().periods, 0u);
}

TEST(TickStatsTest, ThreadCpuTimeCountsWorkNotSleep) {
  const auto before = TickStats::ThreadCpuTime();
  std::this_thread::sleep_for(milliseconds(50));
  const auto slept = TickStats::ThreadCpuTime() - before;
  // The volatile store keeps the busy loop from being optimised away, so it really burns CPU.
  volatile unsigned sink = 0;
  while (TickStats::ThreadCpuTime() - before < milliseconds(60)) sink = sink + 1;
  EXPECT_LT(slept, milliseconds(40));
  EXPECT_GE(TickStats::ThreadCpuTime() - before, milliseconds(60));
}

}  // namespace
