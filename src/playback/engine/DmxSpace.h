#pragma once

#include <memory>
#include <mutex>

#include "common/PriorityMutex.h"
#include "output/DmxImage.h"
#include "playback/engine/Cue.h"
#include "playback/engine/IntensityMap.h"
#include "playback/engine/SeqEngine.h"
#include "playback/engine/Sequence.h"

// What the output tick and the windows share: the channel image, the live cue, the intensity
// channels, the zone locks and the sequence editor's context. Reached only through
// LuDmxSpace::lock().
struct DmxSpaceState : DmxImage {
  std::shared_ptr<LuSequence> editSequence = std::make_shared<LuSequence>();
  LuCue liveCue;
  LuSeqEngine editEngine{editSequence};
  bool editMode = false;
  int editScene = 0;
  IntensityMap intensity;
  ZoneLocks zoneLocks{};

  // Live: sets and holds the channel. Edit mode: records it into the scene under edit (and
  // with value 0 into every scene lacking it) and releases it.
  void SetManual(std::int32_t channel, std::uint8_t value);
  void SetManual16(std::int32_t coarse, std::int32_t fine, std::uint16_t value);
  // Live: releases the channel. Edit mode: removes it from every scene.
  void ReleaseManual(std::int32_t channel);
  // Marks the two channels of the scene under edit (and their fine channels) as a pan/tilt pair.
  void LinkPanTilt(std::int32_t pan, std::int32_t tilt);
  // The scene under edit, or nullptr when editScene lies outside the sequence.
  LuScene* EditedScene();

 private:
  void Record(std::int32_t channel, const LuChStatus& status);
};

// Owns the one lock of the output path. The output tick takes it every period at real-time
// priority, so it inherits priority: the tick never waits long behind a window.
class LuDmxSpace {
 public:
  // Holds the lock while it lives; the only way to the shared state.
  class Guard {
   public:
    DmxSpaceState* operator->() const { return state_; }
    DmxSpaceState& operator*() const { return *state_; }

   private:
    friend class LuDmxSpace;
    Guard(PriorityMutex& mutex, DmxSpaceState& state) : lock_(mutex), state_(&state) {}

    std::unique_lock<PriorityMutex> lock_;
    DmxSpaceState* state_;
  };

  Guard lock() { return Guard(mutex_, state_); }

 private:
  PriorityMutex mutex_;
  DmxSpaceState state_;
};
