#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "ModuleLan.h"
#include "OlaCapture.h"
#include "OlaDaemon.h"
#include "output/OlaOutput.h"
#include "support/Eventually.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;
using Values = std::vector<std::uint8_t>;

// Generous, since builds may share the machine's two cores with the tests.
constexpr milliseconds kPatience = 10000ms;
// Half a tick: a send that takes longer would hold the output tick up.
constexpr milliseconds kSendBudget = 25ms;
constexpr milliseconds kTickPace = 10ms;
constexpr std::size_t kUniverse = 512;

OutputTarget OlaTarget(std::optional<std::uint32_t> first, std::optional<std::uint32_t> second) {
  OutputTarget target;
  target.protocol = OutputProtocol::Ola;
  target.universes = {first, second};
  return target;
}

// Frame n carries its number in its first two channels of each universe; the rest differ
// between the universes.
DmxImage::Values Numbered(int n) {
  DmxImage::Values frame{};
  for (std::size_t i = 0; i < frame.size(); ++i)
    frame[i] = static_cast<std::uint8_t>(i * 7 + (i / kUniverse) * 100 + 3);
  for (const std::size_t start : {std::size_t{0}, kUniverse}) {
    frame[start] = static_cast<std::uint8_t>(n >> 8);
    frame[start + 1] = static_cast<std::uint8_t>(n);
  }
  return frame;
}

int NumberOf(const Values& values) { return values[0] << 8 | values[1]; }

Values Half(const DmxImage::Values& frame, std::size_t half) {
  return {frame.begin() + static_cast<std::ptrdiff_t>(half * kUniverse),
          frame.begin() + static_cast<std::ptrdiff_t>((half + 1) * kUniverse)};
}

// The daemon runs in the test's own network namespace, where only loopback exists, and a capture
// watches universes 1-3.
class OlaOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!IsolateNetwork(why)) GTEST_SKIP() << why;
    daemon_ = std::make_unique<OlaDaemon>(OlaDaemonSetup{});
    capture_ = std::make_unique<OlaCapture>(std::vector<std::uint32_t>{1, 2, 3});
  }

  void TearDown() override {
    capture_.reset();
    daemon_.reset();
  }

  // One tick's send, timed; the tick's pace stands in for the rest of the tick.
  void Tick(OlaOutput& output, int n) {
    const auto start = Clock::now();
    output.Send(Numbered(n));
    longestSend_ = std::max(longestSend_, std::chrono::duration_cast<milliseconds>(Clock::now() - start));
    std::this_thread::sleep_for(kTickPace);
  }

  // Ticks from frame n on until done() holds or the patience ends; the next frame's number.
  template <typename Done>
  int TickUntil(OlaOutput& output, int n, Done done) {
    const auto deadline = Clock::now() + kPatience;
    while (!done() && Clock::now() < deadline) Tick(output, n++);
    return n;
  }

  std::unique_ptr<OlaDaemon> daemon_;
  std::unique_ptr<OlaCapture> capture_;
  milliseconds longestSend_{0};
};

TEST_F(OlaOutputTest, EveryFrameArrivesInOrderOnTheUniversesItsHalvesAreRoutedTo) {
  struct Case {
    OutputTarget::Universes universes;
    std::vector<std::pair<std::uint32_t, std::size_t>> updates;  // per frame: universe and half
  };
  const Case cases[] = {
      {{1, 2}, {{1, 0}, {2, 1}}},
      {{std::nullopt, 3}, {{3, 1}}},
      {{2, std::nullopt}, {{2, 0}}},
  };
  constexpr int kFrames = 40;
  for (const Case& c : cases) {
    capture_ = std::make_unique<OlaCapture>(std::vector<std::uint32_t>{1, 2, 3});
    std::vector<OlaCapture::Update> expected;
    {
      OlaOutput output(OlaTarget(c.universes[0], c.universes[1]));
      ASSERT_TRUE(output.WaitConnected(kPatience)) << daemon_->Log();
      EXPECT_EQ(output.Problem(), 0);
      for (int n = 0; n < kFrames; ++n) {
        Tick(output, n);
        for (const auto& [universe, half] : c.updates) expected.push_back({universe, Half(Numbered(n), half)});
      }
      ASSERT_TRUE(eventually([&] { return capture_->Updates().size() >= expected.size(); }, kPatience))
          << capture_->Updates().size() << " of " << expected.size();
      EXPECT_EQ(output.DroppedFrames(), 0u);
    }
    EXPECT_EQ(capture_->Updates(), expected) << "universes " << c.updates.size();
  }
  EXPECT_LT(longestSend_, kSendBudget);
}

TEST_F(OlaOutputTest, ADaemonThatDiedIsReportedWhileSendsGoOnAndOutputResumesWhenItIsBack) {
  OlaOutput output(OlaTarget(1, 2));
  ASSERT_TRUE(output.WaitConnected(kPatience)) << daemon_->Log();
  int n = TickUntil(output, 0, [&] { return capture_->Frames(2).size() >= 5; });
  ASSERT_GE(capture_->Frames(2).size(), 5u);

  // Killed mid-stream, so sends meet the broken connection: a SIGPIPE would end this test.
  ASSERT_TRUE(daemon_->Stop(SIGKILL));
  n = TickUntil(output, n, [&] { return output.Problem() == NetworkOutput::kNoDaemon; });
  ASSERT_EQ(output.Problem(), NetworkOutput::kNoDaemon);
  // Through more than one retry the problem stays as published; it never clears in between.
  const auto away = Clock::now() + OlaOutput::kRetryPeriod * 5 / 2;
  int cleared = 0;
  while (Clock::now() < away) {
    Tick(output, n++);
    cleared += output.Problem() != NetworkOutput::kNoDaemon;
  }
  EXPECT_EQ(cleared, 0);

  daemon_->Start();
  capture_ = std::make_unique<OlaCapture>(std::vector<std::uint32_t>{1, 2});
  const int restarted = n;
  n = TickUntil(output, n, [&] { return capture_->Frames(2).size() >= 5; });
  const auto resumed = capture_->Frames(1);
  ASSERT_GE(resumed.size(), 5u);
  EXPECT_EQ(output.Problem(), 0);
  // Current frames only: a run sent after the restart, none of those queued before it.
  EXPECT_GE(NumberOf(resumed[0]), restarted);
  for (std::size_t i = 1; i < resumed.size(); ++i) EXPECT_EQ(NumberOf(resumed[i]), NumberOf(resumed[i - 1]) + 1) << i;
  EXPECT_LT(longestSend_, kSendBudget);
}

TEST_F(OlaOutputTest, WithoutADaemonItRetriesAndConnectsOnceOneRuns) {
  daemon_->Stop();
  OlaOutput output(OlaTarget(1, 2));
  const auto start = Clock::now();
  EXPECT_FALSE(output.WaitConnected(kPatience));
  EXPECT_LT(Clock::now() - start, OlaOutput::kRetryPeriod) << "a refused connection ends the first attempt";
  EXPECT_EQ(output.Problem(), NetworkOutput::kNoDaemon);
  int n = TickUntil(output, 0, [&] { return Clock::now() - start > OlaOutput::kRetryPeriod; });

  daemon_->Start();
  capture_ = std::make_unique<OlaCapture>(std::vector<std::uint32_t>{1, 2});
  TickUntil(output, n, [&] { return !capture_->Frames(1).empty(); });
  EXPECT_FALSE(capture_->Frames(1).empty());
  EXPECT_EQ(output.Problem(), 0);
}

TEST_F(OlaOutputTest, StopsAtOnceWhileWaitingToRetry) {
  daemon_->Stop();
  auto output = std::make_unique<OlaOutput>(OlaTarget(1, 2));
  ASSERT_FALSE(output->WaitConnected(kPatience));
  const auto start = Clock::now();
  output.reset();
  EXPECT_LT(Clock::now() - start, OlaOutput::kRetryPeriod / 4);
}

}  // namespace
