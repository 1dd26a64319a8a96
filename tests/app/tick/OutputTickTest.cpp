/*
 * Drives OutputTick by hand with chosen timestamps against a ModuleOutput built on the fake ports.
 * It checks throttling, delivery of each frame to both interfaces, blackout, swapping the frame
 * source, beats, USB failure recovery, and closing. After each tick, the fixture waits for the
 * module's recovery thread to go idle, so the counters are settled before they are checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <semaphore>
#include <vector>

#include "FakePorts.h"
#include "app/OutputTick.h"
#include "output/ModuleOutput.h"
#include "playback/engine/ComputeFrame.h"
#include "playback/engine/DmxSpace.h"
#include "playback/seqeditor/SequencePreview.h"

namespace {

using std::chrono::milliseconds;

// A sequence holding one channel at one value.
LuSequence holding(std::int32_t channel, std::uint8_t value) {
  LuScene scene;
  scene.time = 1000;
  scene.SetStatus(channel, {.value = value});
  LuSequence sequence;
  sequence.scenes = {scene};
  return sequence;
}

class OutputTickTest : public ::testing::Test {
 protected:
  // Calls the tick at t milliseconds; the recovery thread then finishes what the tick asked of it.
  void at(int t) {
    // Times are offsets from start, so every test time from 0 upward is a point after the clock's
    // epoch.
    tick.Tick(start + milliseconds(t));
    // Waits until any rediscovery this tick asked for has finished, so the assertions see its
    // effect.
    module.WaitIdle();
  }
  // Calls the tick n times, 50 ms apart, after the last call.
  void run(int n) {
    // now grows by 50 before each call, so run carries on from the last time used.
    for (int i = 0; i < n; ++i) at(now += 50);
  }

  // A live engine that counts beats and never has enough of them to step on.
  void putMusicEngine() {
    auto sequence = std::make_shared<LuSequence>();
    LuScene scene;
    scene.time = 1000;
    scene.SetStatus(3, {.value = 10});
    sequence->scenes = {scene, scene};
    auto guard = space.lock();
    guard->liveCue.PutSequence(0, sequence, 1000);
  }
  std::uint32_t beatsSeen() { return space.lock()->liveCue.engines[0].beatCount; }

  const OutputTick::Clock::time_point start = OutputTick::Clock::time_point{} + std::chrono::hours(1);
  int now = 0;
  LuDmxSpace space;
  FakeUsb usb;
  FakeLan lan;
  // Members are built in declaration order: module after usb and lan, whose ports capture them,
  // and tick after module, whose address it keeps.
  ModuleOutput module{usb.port(), lan.port()};
  OutputTick tick{space, {&module}};
};

TEST_F(OutputTickTest, CallsCloserThan25MsAfterThePreviousCallAreDropped) {
  struct Call {
    int at;
    bool runs;
  };
  // The gap is measured from the previous call, even a dropped one. 94 is 44 ms after the last run
  // at 50, yet only 24 after the call at 70, so it is dropped. 119 is 25 after 94, so it runs.
  const std::vector<Call> calls{{0, true},   {20, false}, {50, true},   {70, false},
                                {94, false}, {119, true}, {143, false}, {200, true}};
  int expected = 0;
  for (const auto& call : calls) {
    at(call.at);
    expected += call.runs ? 1 : 0;
    EXPECT_EQ(usb.loads, expected) << "call at " << call.at;
  }
}

TEST_F(OutputTickTest, EveryTickComputesLoadsAndHandsTheFrameToBothInterfaces) {
  space.lock()->SetManual(7, 99);
  at(0);
  EXPECT_EQ(usb.frame[7], 99);
  // The computed frame is also kept in the space as lastFrame.
  EXPECT_EQ(space.lock()->lastFrame[7], 99);
  EXPECT_EQ(lan.frames, 1);
  EXPECT_EQ(lan.lastFrame, usb.frame);
  EXPECT_EQ(usb.sends, 1);
}

TEST_F(OutputTickTest, BlackoutPairsOverwriteTheFrameOfEveryLinkButNotTheSpace) {
  {
    auto state = space.lock();
    state->SetManual(5, 200);
    state->SetManual(700, 90);
  }
  std::vector<BlacOutPair> pairs{{5, 0}, {700, 17}, {5000, 1}};
  tick.SetBlackoutPairs(pairs);
  pairs.front().value = 1;  // the tick keeps its own copy
  run(1);
  EXPECT_EQ(usb.frame[5], 200);
  tick.SetBlackout(true);
  run(1);
  EXPECT_EQ(usb.frame[5], 0);
  EXPECT_EQ(usb.frame[700], 17);
  EXPECT_EQ(lan.lastFrame, usb.frame);
  // The space keeps the manual 200; only the outgoing frame is overwritten.
  EXPECT_EQ(space.lock()->values[5], 200);
  tick.SetBlackout(false);
  run(1);
  EXPECT_EQ(usb.frame[5], 200);
}

// The sequence editor's preview takes the live cue's place and goes out on every link.
TEST_F(OutputTickTest, ThePreviewFrameSourceReplacesTheLiveCueOnEveryLink) {
  {
    auto state = space.lock();
    state->liveCue.PutSequence(0, std::make_shared<LuSequence>(holding(3, 40)), 0);
    LuScene edited;
    edited.SetStatus(3, {.value = 99});
    state->editSequence->AddScene(edited);
  }
  run(1);
  EXPECT_EQ(usb.frame[3], 40);
  // The preview source renders the edited sequence, whose scene holds channel 3 at 99.
  tick.SetFrameSource(&SequencePreviewTick);
  run(1);
  EXPECT_EQ(usb.frame[3], 99);
  EXPECT_EQ(lan.lastFrame[3], 99);
  tick.SetFrameSource(&ComputeFrame);
  run(1);
  EXPECT_EQ(usb.frame[3], 40);
}

TEST_F(OutputTickTest, ActiveLanOutputSuppressesTheUsbSendOnly) {
  lan.active = true;
  run(3);
  EXPECT_EQ(lan.frames, 3);
  // With the LAN output active, all three frames reach the LAN and none is sent over USB.
  EXPECT_EQ(usb.sends, 0);
  lan.active = false;
  run(1);
  EXPECT_EQ(usb.sends, 1);
}

TEST_F(OutputTickTest, ABeatReachesTheFrameComputationOnceAtTheNextTick) {
  putMusicEngine();
  tick.SetMusic(true);
  run(1);
  ASSERT_EQ(beatsSeen(), 0u);

  usb.beatOnNextSend = true;
  run(1);
  // The USB beat comes back from SendFrame after this tick's frame was computed, so only the next
  // tick can use it.
  EXPECT_EQ(beatsSeen(), 0u) << "a USB beat belongs to the next tick";
  run(1);
  EXPECT_EQ(beatsSeen(), 1u);
  run(3);
  EXPECT_EQ(beatsSeen(), 1u);

  lan.beat = true;
  run(1);
  EXPECT_EQ(beatsSeen(), 2u) << "a LAN beat is taken by the tick itself";
  run(3);
  EXPECT_EQ(beatsSeen(), 2u);

  // Both sources in the same tick still make one beat.
  usb.beatOnNextSend = true;
  // This tick's send reports a USB beat; the next tick then takes it together with the LAN beat,
  // and the two count once, giving 3.
  run(1);
  lan.beat = true;
  run(2);
  EXPECT_EQ(beatsSeen(), 3u);
}

TEST_F(OutputTickTest, WithoutTheMusicActionBeatsDoNotCount) {
  putMusicEngine();
  lan.beat = true;
  run(2);
  EXPECT_EQ(beatsSeen(), 0u);
}

TEST_F(OutputTickTest, AFailedSendRediscoversEveryTickUntilASendSucceeds) {
  // Each of the three failures asks for one rediscovery. The fourth send succeeds and sets the
  // failure count back to 0.
  usb.sendResults = {false, false, false, true, true};
  run(5);
  EXPECT_EQ(usb.rediscovers, 3);
  EXPECT_EQ(module.FailureCount(), 0);
  EXPECT_EQ(usb.resets, 0);
}

// A slow search keeps the port on the recovery thread: the ticks go on, count their failures and
// ask for nothing more, and never touch the port until the search ends.
TEST_F(OutputTickTest, WhileTheRecoveryThreadHoldsThePortTheTicksLeaveItAlone) {
  std::binary_semaphore searching{0}, release{0};
  std::atomic<bool> held{false};
  usb.whileRediscovering = [&] {
    // Only the first rediscovery blocks; exchange returns the earlier value.
    if (held.exchange(true)) return;
    searching.release();
    release.acquire();
  };
  usb.sendResults = {false};
  tick.Tick(start + milliseconds(now += 50));
  ASSERT_TRUE(searching.try_acquire_for(std::chrono::seconds(5)));
  for (int i = 0; i < 5; ++i) tick.Tick(start + milliseconds(now += 50));
  // Only the first tick sent over USB, while all 6 ticks sent to the LAN and counted a failure.
  EXPECT_EQ(usb.sends, 1);
  EXPECT_EQ(lan.frames, 6) << "the LAN still gets every frame";
  EXPECT_EQ(usb.rediscovers, 1);
  EXPECT_EQ(module.FailureCount(), 6);
  release.release();
  module.WaitIdle();
  EXPECT_EQ(usb.rediscovers, 2) << "the failures meanwhile ask for one more search";
  run(1);
  EXPECT_EQ(usb.sends, 2);
  EXPECT_EQ(module.FailureCount(), 0);
}

TEST_F(OutputTickTest, From102ConsecutiveFailuresOnEveryFailureResetsThePortCount) {
  // 101 failures cause no reset. Failures 102, 103 and 104 reset once each, and every failure
  // rediscovers, making 104. A success then clears the count, and the next failure restarts it at
  // 1 without a reset.
  usb.sendResults.assign(101, false);
  run(101);
  EXPECT_EQ(usb.resets, 0);
  EXPECT_EQ(module.FailureCount(), 101);

  usb.sendResults.assign(3, false);
  run(3);
  EXPECT_EQ(usb.resets, 3);
  EXPECT_EQ(usb.rediscovers, 104);

  usb.sendResults = {true, false};
  run(2);
  EXPECT_EQ(module.FailureCount(), 1);
  EXPECT_EQ(usb.resets, 3);
}

TEST_F(OutputTickTest, ClosingClosesThePortOnceAndCancellingResumesOutput) {
  run(1);
  tick.RequestClose();
  EXPECT_EQ(tick.State(), OutputTick::kCloseRequested);
  run(1);
  EXPECT_EQ(tick.State(), OutputTick::kPortClosed);
  EXPECT_EQ(usb.closes, 1);
  run(3);
  EXPECT_EQ(usb.closes, 1);
  // While closed, the ticks neither load, send nor feed the LAN: each count stays at the 1 from
  // the first run.
  EXPECT_EQ(usb.loads, 1);
  EXPECT_EQ(usb.sends, 1);
  EXPECT_EQ(lan.frames, 1);

  tick.CancelClose();
  EXPECT_EQ(tick.State(), OutputTick::kRunning);
  run(1);
  // The first tick after cancelling reopens the port and then sends.
  EXPECT_EQ(usb.reopens, 1);
  EXPECT_EQ(usb.sends, 2);
}

TEST_F(OutputTickTest, ACloseCancelledBeforeTheTickRanLeavesThePortOpen) {
  tick.RequestClose();
  tick.CancelClose();
  run(1);
  EXPECT_EQ(usb.closes, 0);
  EXPECT_EQ(usb.sends, 1);
}

TEST_F(OutputTickTest, ATickWithoutInterfacesStillComputesTheFrame) {
  LuDmxSpace unlinkedSpace;
  unlinkedSpace.lock()->SetManual(2, 5);
  OutputTick unlinked(unlinkedSpace, {});
  // With no links, the timer entry point still writes lastFrame.
  unlinked.MMTimerMMTimer();
  EXPECT_EQ(unlinkedSpace.lock()->lastFrame[2], 5);
}

}  // namespace
