/*
 * Races three threads against one LuDmxSpace: a tick computing frames, an operator making 3000
 * random edits to the show, and a refresher copying lastFrame the way a window does. wholeFrame
 * checks each copy against channels whose values are fixed, so a half-written frame fails. Every
 * thread works on the space only through its lock. The counters are relaxed atomics, so they add
 * no ordering. A RaiseOnExit flag ends each waiting loop once its partner thread stops, even if
 * that thread threw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <latch>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "playback/engine/ComputeFrame.h"
#include "playback/engine/CueRecall.h"
#include "playback/engine/DmxSpace.h"
#include "playback/generators/SharedGenFactors.h"
#include "support/PlaybackSamples.h"

namespace {

// Each action waits for a frame computed after it, so at least this many frames are computed.
constexpr int kActions = 3000;

// Held before the threads start and never touched again, while the edited sequence sets them
// too: no frame may show anything else.
constexpr std::int32_t kHeld = 700;
// The held wide pair must read 0x12 on the coarse channel and 0x34 on the fine one.
constexpr std::int32_t kHeldCoarse = 701;
constexpr std::int32_t kHeldFine = 702;
constexpr std::uint8_t kHeldValue = 77;
constexpr std::uint16_t kHeldWide = 0x1234;

// Only sampleStore()'s pack sequence writes these, all four alike, so a frame copied whole
// shows them equal.
constexpr std::array<std::int32_t, 4> kPack{100, 101, 102, 103};

struct WidePair {
  std::int32_t coarse;
  std::int32_t fine;
};
constexpr std::array<WidePair, 2> kWide{{{302, 303}, {304, 305}}};
// 300, 302, 303 and 304 are also set by the edited scenes, so manual and sequence writes meet on
// these channels.
constexpr std::array<std::int32_t, 8> kManual{0, 5, 300, 301, 302, 303, 304, 306};

LuScene editedScene(std::uint8_t value) {
  LuScene scene;
  scene.time = 3;
  scene.SetStatus(300, {.value = value});
  for (const auto& [coarse, fine] : kWide) {
    scene.SetStatus(coarse, {.value = value, .kind = LuChStatus::kCoarse, .fineChannel = fine});
    scene.SetStatus(fine, {.value = value, .kind = LuChStatus::kFine});
  }
  scene.SetStatus(kHeld, {.value = value});
  scene.SetStatus(kHeldCoarse, {.value = value, .kind = LuChStatus::kCoarse, .fineChannel = kHeldFine});
  scene.SetStatus(kHeldFine, {.value = value, .kind = LuChStatus::kFine});
  LuGenerator circle;
  circle.enabled = true;
  circle.amplitude = 30;
  circle.speed = 90;
  // Generators run on the coarse channel of both wide pairs.
  scene.generators.set(kWide[0].coarse, circle);
  scene.generators.set(kWide[1].coarse, circle);
  return scene;
}

bool wholeFrame(const DmxImage::Values& frame) {
  const auto at = [&](std::int32_t channel) { return frame[static_cast<std::size_t>(channel)]; };
  const bool packAlike = std::ranges::all_of(kPack, [&](std::int32_t c) { return at(c) == at(kPack[0]); });
  // For 0x1234, shifting right by 8 gives 0x12 and masking with 0xFF gives 0x34.
  return packAlike && at(kHeld) == kHeldValue && at(kHeldCoarse) == kHeldWide >> 8 &&
         at(kHeldFine) == (kHeldWide & 0xFF);
}

// The GUI thread: every action holds the space's lock throughout, as the windows do.
class Operator {
 public:
  void Act(DmxSpaceState& space) {
    // Picks a uniform index into the table. Recall and PutEdited appear twice, so each comes up
    // with a chance of 2 in 25.
    const auto action = kActionTable[Pick(0, kActionTable.size() - 1)];
    (this->*action)(space);
  }

 private:
  using Action = void (Operator::*)(DmxSpaceState&);

  // Both bounds are inclusive.
  std::size_t Pick(std::size_t low, std::size_t high) {
    return std::uniform_int_distribution<std::size_t>(low, high)(rng_);
  }
  int PickInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  double PickReal(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
  bool Coin() { return Pick(0, 1) == 1; }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Pick(0, 255)); }
  std::size_t Slot() { return Pick(0, kCueSlots - 1); }

  void Recall(DmxSpaceState& space) {
    // One recall in three locks zones, and then each zone is locked with a chance of 1 in 4.
    const bool lockZones = Pick(0, 2) == 0;
    for (bool& locked : space.zoneLocks) locked = lockZones && Pick(0, 3) == 0;
    RecallCue(space.liveCue, store_.CueAt(Pick(0, store_.cues.size() - 1)), space.zoneLocks, Coin());
  }
  void SetSpeed(DmxSpaceState& space) { space.liveCue.SetSpeed(PickInt(-120, 120), Coin()); }
  void SetGenSpeed(DmxSpaceState& space) { space.liveCue.SetGenSpeed(PickReal(0.125, 3.984375), Coin()); }
  void SetGenAmplitude(DmxSpaceState& space) { space.liveCue.SetGenAmplitude(PickReal(0.0, 1.0)); }
  void SetIntensity(DmxSpaceState& space) { space.liveCue.SetIntensity(PickReal(0.0, 1.0)); }
  void SetSlotSpeed(DmxSpaceState& space) { space.liveCue.engines[Slot()].speed = PickInt(-100, 100); }
  void Play(DmxSpaceState& space) { space.liveCue.Play(); }
  void Pause(DmxSpaceState& space) { space.liveCue.Pause(); }
  void Stop(DmxSpaceState& space) { space.liveCue.Stop(); }
  void GenPlay(DmxSpaceState& space) { space.liveCue.GenPlay(space.zoneLocks); }
  void GenPause(DmxSpaceState& space) { space.liveCue.GenPause(); }
  void GenStop(DmxSpaceState& space) { space.liveCue.GenStop(space.zoneLocks); }
  void PutStored(DmxSpaceState& space) {
    // The upper bound is inclusive, so index == size is possible; that case puts a null sequence
    // into the slot.
    const std::size_t index = Pick(0, store_.sequences.size());
    auto sequence = index < store_.sequences.size() ? store_.SequenceAt(index) : nullptr;
    space.liveCue.PutSequence(Slot(), std::move(sequence), PickInt(0, 4));
  }
  void PutEdited(DmxSpaceState& space) { space.liveCue.PutSequence(Slot(), space.editSequence, PickInt(0, 4)); }
  void StartEditing(DmxSpaceState& space) {
    auto sequence = std::make_shared<LuSequence>();
    sequence->fade = Coin();
    for (std::size_t i = Pick(1, 4); i > 0; --i) sequence->AddScene(editedScene(Byte()));
    space.editMode = true;
    space.editSequence = sequence;
    space.editEngine = LuSeqEngine(sequence);
    space.editScene = 0;
  }
  void StopEditing(DmxSpaceState& space) { space.editMode = false; }
  void ChooseScene(DmxSpaceState& space) {
    // The range -1 to SceneCount tries an index one below and one past the valid scenes.
    space.editScene = PickInt(-1, static_cast<int>(space.editSequence->SceneCount()));
  }
  void SetManual(DmxSpaceState& space) { space.SetManual(kManual[Pick(0, kManual.size() - 1)], Byte()); }
  void SetManual16(DmxSpaceState& space) {
    const WidePair pair = kWide[Pick(0, kWide.size() - 1)];
    space.SetManual16(pair.coarse, pair.fine, static_cast<std::uint16_t>(Pick(0, 0xFFFF)));
  }
  void LinkPanTilt(DmxSpaceState& space) {
    if (Coin())
      space.LinkPanTilt(kWide[0].coarse, kWide[1].coarse);
    else
      space.LinkPanTilt(300, 301);
  }
  void Release(DmxSpaceState& space) { space.ReleaseManual(kManual[Pick(0, kManual.size() - 1)]); }
  void AddScene(DmxSpaceState& space) {
    LuSequence& sequence = *space.editSequence;
    // Inserting stops at six scenes; the position may be just past the last scene.
    if (sequence.SceneCount() < 6) sequence.InsertScene(editedScene(Byte()), Pick(0, sequence.SceneCount()));
  }
  void RemoveScene(DmxSpaceState& space) {
    LuSequence& sequence = *space.editSequence;
    // The index may be SceneCount, one past the last scene.
    sequence.RemoveScene(Pick(0, sequence.SceneCount()));
  }

  static constexpr std::array<Action, 25> kActionTable{
      &Operator::Recall,          &Operator::Recall,       &Operator::SetSpeed,     &Operator::SetGenSpeed,
      &Operator::SetGenAmplitude, &Operator::SetIntensity, &Operator::SetSlotSpeed, &Operator::Play,
      &Operator::Pause,           &Operator::Stop,         &Operator::GenPlay,      &Operator::GenPause,
      &Operator::GenStop,         &Operator::PutStored,    &Operator::PutEdited,    &Operator::PutEdited,
      &Operator::StartEditing,    &Operator::StopEditing,  &Operator::ChooseScene,  &Operator::SetManual,
      &Operator::SetManual16,     &Operator::LinkPanTilt,  &Operator::Release,      &Operator::AddScene,
      &Operator::RemoveScene,
  };

  LuSeque store_ = sampleStore();
  // A fixed seed makes every run draw the same actions.
  std::mt19937 rng_{20240611};
};

// Starts every body at the same moment on a thread of its own; returns what each threw.
std::vector<std::exception_ptr> runTogether(const std::vector<std::function<void()>>& bodies) {
  std::vector<std::exception_ptr> errors(bodies.size());
  // The latch counts every body, so no body starts until all threads are running.
  std::latch start(static_cast<std::ptrdiff_t>(bodies.size()));
  {
    // The jthreads join when this block ends, so errors is complete before it is returned.
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < bodies.size(); ++i)
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        try {
          bodies[i]();
        } catch (...) {
          errors[i] = std::current_exception();
        }
      });
  }
  return errors;
}

void rethrowIfSet(const std::exception_ptr& error) {
  if (error) std::rethrow_exception(error);
}

// Raised however a thread ends, so that a thread that throws does not leave the others waiting.
class RaiseOnExit {
 public:
  explicit RaiseOnExit(std::atomic<bool>& flag) : flag_(flag) {}
  RaiseOnExit(const RaiseOnExit&) = delete;
  RaiseOnExit& operator=(const RaiseOnExit&) = delete;
  // Relaxed, like the other flags: only the space's lock orders the threads.
  ~RaiseOnExit() { flag_.store(true, std::memory_order_relaxed); }

 private:
  std::atomic<bool>& flag_;
};

class TickRaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto state = space_.lock();
    state->SetManual(kHeld, kHeldValue);
    state->SetManual16(kHeldCoarse, kHeldFine, kHeldWide);
    state->intensity.Mark(5);
    state->intensity.Mark(300);
    // Computes one frame before the threads start, so lastFrame holds the held channels before
    // Refresh first reads it.
    ComputeFrame(*state, false, false);
  }
  void TearDown() override {
    // Resets the shared generator factors to 1.0, so later tests start from them.
    setSharedGenAmplitude(1.0);
    setSharedGenSpeed(1.0);
  }

  void Tick() {
    const RaiseOnExit done(tickDone_);
    // Ticks until the operator has finished its actions.
    while (!operatorDone_.load(std::memory_order_relaxed)) {
      TickOnce();
      std::this_thread::yield();
    }
  }

  void TickOnce() {
    auto state = space_.lock();
    const int frame = frames_.load(std::memory_order_relaxed);
    // For frame 60, 60/50 is 1, which is odd, and 60%4 is 0, so both flags are true. The first
    // flag is true for frames 50–99, 150–199 and so on; the second is true on every fourth frame.
    ComputeFrame(*state, frame / 50 % 2 == 1, frame % 4 == 0);
    const auto playsEdited = [&](const LuSeqEngine& engine) { return engine.sequence == state->editSequence; };
    // Counts frames where a live engine plays the edited sequence, showing that the operator's
    // edits reached frames being computed.
    if (std::ranges::any_of(state->liveCue.engines, playsEdited)) ++framesPlayingEdited_;
    frames_.store(frame + 1, std::memory_order_relaxed);
  }

  // Each action waits for a frame computed after it, as ticks come between a user's clicks.
  void Operate() {
    const RaiseOnExit done(operatorDone_);
    Operator user;
    for (int i = 0; i < kActions; ++i) {
      int seen = 0;
      {
        auto state = space_.lock();
        user.Act(*state);
        // The count is read under the lock, so the wait below needs a frame computed after this
        // action.
        seen = frames_.load(std::memory_order_relaxed);
      }
      // Also stops waiting once the tick thread has ended, so a tick that throws cannot leave this
      // loop spinning.
      while (frames_.load(std::memory_order_relaxed) == seen && !tickDone_.load(std::memory_order_relaxed))
        std::this_thread::yield();
    }
  }

  void Refresh() {
    while (!tickDone_.load(std::memory_order_relaxed)) {
      // The temporary lock guard lasts for the whole copy and is released once it ends.
      const DmxImage::Values frame = space_.lock()->lastFrame;
      ++snapshots_;
      if (!wholeFrame(frame)) ++brokenSnapshots_;
      std::this_thread::yield();
    }
  }

  LuDmxSpace space_;
  // Relaxed throughout, so they add no ordering of their own: only the space's lock orders the
  // threads, and ThreadSanitizer reports any access that bypasses it.
  std::atomic<int> frames_{0};
  std::atomic<bool> operatorDone_{false};
  std::atomic<bool> tickDone_{false};
  // Plain ints, each written by a single thread and read only after the threads have joined.
  int framesPlayingEdited_ = 0;
  int snapshots_ = 0;
  int brokenSnapshots_ = 0;
};

TEST_F(TickRaceTest, GuiEditsAndWindowRefreshesRaceTheTickOnlyThroughTheLock) {
  const auto errors = runTogether({[&] { Tick(); }, [&] { Operate(); }, [&] { Refresh(); }});

  // A thread's exception shows up as a test failure here, not as an abort.
  for (const std::exception_ptr& error : errors) EXPECT_NO_THROW(rethrowIfSet(error));
  EXPECT_GE(frames_.load(), kActions);
  EXPECT_GT(framesPlayingEdited_, 0);
  EXPECT_GT(snapshots_, 0);
  EXPECT_EQ(brokenSnapshots_, 0);
  // The last frame, read after all threads are done, must also be whole.
  EXPECT_TRUE(wholeFrame(space_.lock()->lastFrame));
}

}  // namespace
