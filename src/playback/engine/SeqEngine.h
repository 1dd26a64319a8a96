#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "output/DmxImage.h"
#include "playback/engine/IntensityMap.h"
#include "playback/engine/Sequence.h"

// Plays one sequence in one slot of a cue: which scene is current, how far into it, how fast,
// whether it waits for music beats, and how bright it may be.
//
// The two override bindings belong to the engine's place in a cue, not to what it plays: a copy
// starts unbound and assigning another engine's content keeps the target's bindings.
class LuSeqEngine {
 public:
  explicit LuSeqEngine(std::shared_ptr<LuSequence> played = std::make_shared<LuSequence>());

  std::shared_ptr<LuSequence> sequence;
  bool running = false;
  bool paused = false;
  bool advancePending = false;
  float lastSpeedFactor = 1.0f;
  std::int32_t step = 0;
  std::uint32_t tick = 0;
  std::uint32_t duration = 0;
  std::uint32_t beatCount = 0;
  bool genRunning = false;
  bool genPaused = false;
  std::int32_t sequenceNumber = 0;
  std::int32_t speed = 0;
  std::uint32_t musicBits = 1;
  bool active = true;
  bool music = false;
  double cueIntensity = 1.0;
  double slotIntensity = 1.0;

  // The live cue's override entries of the engine's slot.
  void BindOverrides(const std::int32_t* percent, const bool* flag) {
    overrides_.percent = percent;
    overrides_.flag = flag;
  }
  bool IsBoundTo(const std::int32_t* percent, const bool* flag) const {
    return overrides_.percent == percent && overrides_.flag == flag;
  }

  void Play();
  void Pause() { paused = true; }
  void Stop();
  void GenPlay();
  void GenPause() { genPaused = true; }
  void GenStop();

  // Writes the current scene and moves on in time; returns the scene rendered while running.
  std::int32_t EngineTick(DmxImage& space, const IntensityMap& intensity, bool musicEnabled, bool beat);
  // Adds the pan/tilt figures of the current scene.
  void GenTick(DmxImage& space);

  float SpeedFactor();
  double ScaleIntensity(double value, std::int32_t channel, const IntensityMap& intensity) const;

 private:
  void WriteStatic(DmxImage& space, const IntensityMap& intensity, const LuScene& scene) const;
  void Render(DmxImage& space, const IntensityMap& intensity, const LuScene& scene);
  void FadeRender(DmxImage& space, const IntensityMap& intensity, float factor);
  void CountTime();
  void AdvanceStep();
  void StepLogic(bool musicEnabled, bool beat);

  // ScaleIntensity with what it reads taken once per frame.
  class IntensityScale {
   public:
    IntensityScale(const LuSeqEngine& engine, const IntensityMap& intensity);
    double operator()(double value, std::int32_t channel) const;

   private:
    const IntensityMap& map_;
    bool overridden_;
    std::int32_t percent_;
    double cue_;
    double slot_;
  };

  struct OverrideBinding {
    const std::int32_t* percent = nullptr;
    const bool* flag = nullptr;

    OverrideBinding() = default;
    OverrideBinding(const OverrideBinding&) {}
    OverrideBinding& operator=(const OverrideBinding&) { return *this; }
  };

  OverrideBinding overrides_;
};
