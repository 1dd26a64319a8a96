// One output tick of the live cue, for the heaviest cue the files allow and for a typical one.
// The tick runs every 50 ms under the DMX space's lock, so it must be quick and must not
// allocate.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCount.h"
#include "playback/engine/ComputeFrame.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"

namespace {

constexpr std::int32_t kPanTiltPairs = kDmxChannels / 4;
constexpr std::int32_t kTypicalChannels = 48;

LuGenerator figure(std::int32_t speed, std::int32_t phase) {
  LuGenerator generator;
  generator.enabled = true;
  generator.amplitude = 30;
  generator.speed = speed;
  generator.phase = phase;
  return generator;
}

// Every channel of the space as 16-bit pan/tilt pairs, all drawing figures; base shifts the
// positions so consecutive scenes fade between different values.
LuScene panTiltScene(std::uint8_t base) {
  LuScene scene;
  scene.time = 40;
  for (std::int32_t pair = 0; pair < kPanTiltPairs; ++pair) {
    const std::int32_t pan = 4 * pair;
    const std::int32_t tilt = pan + 2;
    const auto value = static_cast<std::uint8_t>(base + pair);
    scene.SetStatus(pan, {.value = value,
                          .kind = LuChStatus::kCoarse,
                          .pairRole = LuChStatus::kPan,
                          .fineChannel = pan + 1,
                          .partner = tilt});
    scene.SetStatus(pan + 1,
                    {.value = value, .kind = LuChStatus::kFine, .pairRole = LuChStatus::kPan, .partner = tilt});
    scene.SetStatus(tilt, {.value = static_cast<std::uint8_t>(~value),
                           .kind = LuChStatus::kCoarse,
                           .pairRole = LuChStatus::kTilt,
                           .fineChannel = tilt + 1,
                           .partner = tilt});
    scene.SetStatus(tilt + 1,
                    {.value = value, .kind = LuChStatus::kFine, .pairRole = LuChStatus::kTilt, .partner = tilt});
    scene.generators.set(pan, figure(60, 0));
    scene.generators.set(tilt, figure(90, 90));
  }
  return scene;
}

// 16 fading slots over all 1024 channels with figures running, every channel scaled by
// intensities other than 1.
void heaviestCue(LuSeque& store, DmxSpaceState& space) {
  LuSequence sequence;
  sequence.fade = true;
  sequence.AddScene(panTiltScene(0));
  sequence.AddScene(panTiltScene(128));
  LuCue& live = space.liveCue;
  for (std::size_t slot = 0; slot < kCueSlots; ++slot) {
    live.PutSequence(slot, store.AddSequence(sequence), 0);
    live.engines[slot].slotIntensity = 0.75;
  }
  live.SetIntensity(0.9);
  live.Play();
  live.GenPlay(space.zoneLocks);
  for (std::int32_t channel = 0; channel < kDmxChannels; ++channel) space.intensity.Mark(channel);
}

// 16 slots of 48 single-byte channels each, every other one fading, no figures.
void typicalCue(LuSeque& store, DmxSpaceState& space) {
  LuCue& live = space.liveCue;
  for (std::size_t slot = 0; slot < kCueSlots; ++slot) {
    LuSequence sequence;
    sequence.fade = slot % 2 == 0;
    for (std::uint8_t step = 0; step < 4; ++step) {
      LuScene scene;
      const auto first = static_cast<std::int32_t>(slot) * kTypicalChannels;
      for (std::int32_t channel = first; channel < first + kTypicalChannels; ++channel)
        scene.SetStatus(channel, {.value = static_cast<std::uint8_t>(step * 60 + channel)});
      sequence.AddScene(scene);
    }
    live.PutSequence(slot, store.AddSequence(sequence), 0);
  }
  live.Play();
  live.GenStop(space.zoneLocks);
  for (std::int32_t channel = 0; channel < kDmxChannels; channel += 8) space.intensity.Mark(channel);
}

void Frame(benchmark::State& state, void (*build)(LuSeque&, DmxSpaceState&)) {
  LuSeque store;
  LuDmxSpace dmx;
  const LuDmxSpace::Guard space = dmx.lock();
  build(store, *space);
  ComputeFrame(*space, false, false);
  const std::size_t before = allocationCount();
  for (auto _ : state) {
    ComputeFrame(*space, false, false);
    benchmark::DoNotOptimize(space->lastFrame.data());
    benchmark::ClobberMemory();
  }
  const auto perFrame = static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = perFrame;
  if (perFrame != 0.0) state.SkipWithError("the tick allocates");
}

BENCHMARK_CAPTURE(Frame, HeaviestCue, &heaviestCue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, TypicalCue, &typicalCue)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
