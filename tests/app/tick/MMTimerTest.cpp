#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/MMTimer.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Generous: the suite runs on loaded machines.
constexpr auto kPatience = std::chrono::seconds(10);

// Counts handler calls and lets the test wait for a number of them.
class Calls {
 public:
  void operator()() {
    std::lock_guard lock(mutex_);
    times_.push_back(Clock::now());
    changed_.notify_all();
  }
  bool waitFor(std::size_t n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return times_.size() >= n; });
  }
  std::size_t count() {
    std::lock_guard lock(mutex_);
    return times_.size();
  }
  std::vector<Clock::time_point> times() {
    std::lock_guard lock(mutex_);
    return times_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Clock::time_point> times_;
};

TEST(MMTimerTest, DefaultsAreTenMillisecondsDisabled) {
  TMMTimer timer;
  EXPECT_EQ(timer.Interval(), 10);
  EXPECT_EQ(timer.Resolution(), 0);
  EXPECT_FALSE(timer.Enabled());
}

// A handler that takes a quarter of the period: a timer that sleeps one interval after each
// call would fall a quarter period further behind the grid at every tick.
TEST(MMTimerTest, TicksFollowTheGridOfDeadlinesWithoutDrift) {
  constexpr int kTicks = 30;
  constexpr milliseconds kInterval(20);
  Calls calls;
  TMMTimer timer;
  timer.SetInterval(kInterval.count());
  timer.SetOnMMTimer([&] {
    calls();
    std::this_thread::sleep_for(kInterval / 4);
  });
  timer.SetEnabled(true);
  ASSERT_TRUE(calls.waitFor(kTicks));
  timer.SetEnabled(false);

  const auto times = calls.times();
  for (std::size_t i = 1; i < kTicks; ++i) EXPECT_GT(times[i], times[i - 1]);
  const auto span = times[kTicks - 1] - times[0];
  const auto grid = (kTicks - 1) * kInterval;
  EXPECT_GE(span, grid - 4 * kInterval) << "ticks come too fast";
  EXPECT_LT(span, grid + grid / 8) << "ticks drift behind their deadlines";
}

TEST(MMTimerTest, ChangingTheIntervalRearmsAtOnce) {
  Calls calls;
  TMMTimer timer;
  timer.SetInterval(60'000);
  timer.SetOnMMTimer(std::ref(calls));
  timer.SetEnabled(true);
  timer.SetInterval(10);
  EXPECT_TRUE(calls.waitFor(3));
  timer.SetResolution(1);
  EXPECT_TRUE(calls.waitFor(6));
}

TEST(MMTimerTest, CallsOnlyWhileEnabledAndAHandlerIsSet) {
  Calls calls;
  TMMTimer timer;
  timer.SetOnMMTimer(std::ref(calls));
  std::this_thread::sleep_for(milliseconds(60));
  EXPECT_EQ(calls.count(), 0u);

  timer.SetEnabled(true);
  ASSERT_TRUE(calls.waitFor(2));
  timer.SetOnMMTimer(nullptr);
  const auto seen = calls.count();
  std::this_thread::sleep_for(milliseconds(60));
  EXPECT_EQ(calls.count(), seen);
}

// A timer whose handler is slow, so a change made while it runs almost always meets it mid-call.
struct SlowHandler {
  // Returns once the handler is inside a call.
  void start() {
    timer.SetOnMMTimer([this] {
      running = true;
      std::this_thread::sleep_for(milliseconds(15));
      running = false;
      ++oldCalls;
    });
    timer.SetEnabled(true);
    const auto until = Clock::now() + kPatience;
    while (!running && Clock::now() < until) std::this_thread::yield();
    ASSERT_TRUE(running);
  }
  // After the change returned, no call of the old handler runs or starts.
  void expectOldHandlerGone() {
    EXPECT_FALSE(running);
    const int seen = oldCalls;
    std::this_thread::sleep_for(milliseconds(60));
    EXPECT_FALSE(running);
    EXPECT_EQ(oldCalls, seen);
  }

  std::atomic<bool> running{false};
  std::atomic<int> oldCalls{0};
  TMMTimer timer;
};

TEST(MMTimerTest, ASwapWaitsForTheRunningCallAndTheNewHandlerTakesOver) {
  Calls calls;  // outlives the timer, which calls it until destroyed
  SlowHandler slow;
  ASSERT_NO_FATAL_FAILURE(slow.start());
  slow.timer.SetOnMMTimer(std::ref(calls));
  slow.expectOldHandlerGone();
  EXPECT_GT(calls.count(), 0u);
}

TEST(MMTimerTest, DisablingWaitsForTheRunningCall) {
  SlowHandler slow;
  ASSERT_NO_FATAL_FAILURE(slow.start());
  slow.timer.SetEnabled(false);
  slow.expectOldHandlerGone();
}

TEST(MMTimerTest, TheHandlerCanReplaceItselfAndDisableTheTimer) {
  Calls second;
  std::atomic<int> firstCalls{0};
  TMMTimer timer;
  timer.SetOnMMTimer([&] {
    ++firstCalls;
    timer.SetOnMMTimer([&] {
      second();
      if (second.count() == 3) timer.SetEnabled(false);
    });
  });
  timer.SetEnabled(true);
  ASSERT_TRUE(second.waitFor(3));
  std::this_thread::sleep_for(milliseconds(60));
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(second.count(), 3u);
  EXPECT_FALSE(timer.Enabled());
}

TEST(MMTimerTest, DestructionWaitsForARunningCallAndDoesNotWaitForTheNextDeadline) {
  std::atomic<bool> running{false};
  std::atomic<bool> finished{false};
  std::optional<TMMTimer> timer(std::in_place);
  timer->SetOnMMTimer([&] {
    running = true;
    std::this_thread::sleep_for(milliseconds(30));
    finished = true;
  });
  timer->SetEnabled(true);
  const auto until = Clock::now() + kPatience;
  while (!running && Clock::now() < until) std::this_thread::yield();
  timer->SetInterval(600'000);
  timer.reset();
  EXPECT_TRUE(finished);

  const auto before = Clock::now();
  {
    TMMTimer idle;
    idle.SetInterval(600'000);
  }
  EXPECT_LT(Clock::now() - before, kPatience);
}

}  // namespace
