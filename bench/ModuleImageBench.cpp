// Compiling the largest module image the limits allow: 127 cues whose 16 slots each play a
// sequence of their own (2032 sequences, 127 in every zone), scenes with figures filling the
// module's 4 MiB, a club of 256 pan/tilt fixtures over all 1024 channels. The window compiles
// when "Programming" is pressed, so it should take well under a tenth of a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "installation/Club.h"
#include "library/Library.h"
#include "module/ImageLayout.h"
#include "module/LuSequeDM.h"
#include "module/ModuleImage.h"
#include "playback/engine/Seque.h"

namespace {

// One cue per allowed cue, each filling all kCueSlots slots with its own sequence.
constexpr std::size_t kCues = image_layout::kMaxCues;
constexpr std::int32_t kChannelsPerSequence = 32;
constexpr std::int32_t kFiguresPerScene = 4;
// The sections besides the sequence data take about 112 KiB with these names and this club.
constexpr std::size_t kSequenceBudget = (image_layout::kMaxEnd - 120 * 1024) / image_layout::kMaxSequences;
// Estimated bytes per scene: 5 fixed bytes, one per channel and 18 per figure, so 5 + 32 + 72 =
// 109.
constexpr std::size_t kSceneBytes = 5 + kChannelsPerSequence + 18 * kFiguresPerScene;
// Each sequence first spends 2 + 64 = 66 bytes on its own, and the rest of its share goes to
// scenes; a 2,000-byte share would give (2000 − 66) / 109 = 17 scenes.
constexpr std::size_t kScenes = (kSequenceBudget - 2 - 2 * kChannelsPerSequence) / kSceneBytes;

LuGenerator figure(std::int32_t speed, std::int32_t phase) {
  LuGenerator generator;
  generator.enabled = true;
  generator.amplitude = 40;
  generator.speed = speed;
  generator.phase = phase;
  generator.phaseModifier = 15;
  return generator;
}

// Four 16-bit pan/tilt fixtures from base on; every other scene leaves one channel out.
LuScene scene(std::int32_t base, std::size_t index) {
  LuScene result;
  result.time = static_cast<std::uint32_t>(20 + index);
  // Fixtures sit 8 channels apart, so four of them span the sequence's 32 channels: pan pair, tilt
  // pair, then four single-byte channels.
  for (std::int32_t fixture = 0; fixture < kFiguresPerScene; ++fixture) {
    const std::int32_t pan = base + 8 * fixture;
    const std::int32_t tilt = pan + 2;
    // The value wraps at a byte: index 40, fixture 3 gives 283, stored as 27.
    const auto value = static_cast<std::uint8_t>(index * 7 + static_cast<std::size_t>(fixture));
    result.SetStatus(pan, {.value = value,
                           .kind = LuChStatus::kCoarse,
                           .pairRole = LuChStatus::kPan,
                           .fineChannel = pan + 1,
                           .partner = tilt});
    result.SetStatus(pan + 1,
                     {.value = value, .kind = LuChStatus::kFine, .pairRole = LuChStatus::kPan, .partner = tilt});
    result.SetStatus(tilt, {.value = value,
                            .kind = LuChStatus::kCoarse,
                            .pairRole = LuChStatus::kTilt,
                            .fineChannel = tilt + 1,
                            .partner = tilt});
    result.SetStatus(tilt + 1,
                     {.value = value, .kind = LuChStatus::kFine, .pairRole = LuChStatus::kTilt, .partner = tilt});
    for (std::int32_t extra = 4; extra < 8; ++extra)
      if (index % 2 == 0 || extra != 7) result.SetStatus(pan + extra, {.value = value});
    // Pan speeds cycle through 60, 61, 62 from scene to scene, so consecutive figure entries
    // differ.
    result.generators.set(pan, figure(60 + static_cast<std::int32_t>(index % 3), 0));
    result.generators.set(tilt, figure(120, 90));
  }
  return result;
}

LuSequence sequence(std::size_t number) {
  LuSequence result;
  result.name = "Sekwencja łuków " + std::to_string(number);
  result.fade = number % 2 == 0;
  // number % 32 spreads sequences over all 1024 channels: sequence 33 starts at channel 32, as
  // sequence 1 does.
  const auto base = static_cast<std::int32_t>(number % 32) * kChannelsPerSequence;
  for (std::size_t i = 0; i < kScenes; ++i) result.AddScene(scene(base, i));
  return result;
}

struct LargestShow {
  LuLibrary library;
  LuClub club;
  LuSeque store;
  ZoneNames zoneNames;

  LargestShow() {
    LuDevice head;
    head.name = "Głowa";
    head.panTilt.active = true;
    head.panTilt.eightBit = false;
    head.panTilt.panCoarse = 1;
    head.panTilt.panFine = 2;
    head.panTilt.tiltCoarse = 3;
    head.panTilt.tiltFine = 4;
    head.intensity.active = true;
    head.intensity.channel = 4;
    library.add(head);
    // Starts 1, 5, …, 1021 give 256 fixtures of the four-channel head type.
    for (std::int32_t start = 1; start <= 1024; start += 4) {
      // devices.back() is the head added just above.
      LuClubDevice fixture = LuClubDevice::ofType(library.devices.back());
      fixture.start = start;
      fixture.name = "Ruchoma głowa numer " + std::to_string(start);
      club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
    }
    for (std::size_t c = 0; c < kCues; ++c) {
      LuCue cue;
      cue.name = "Cue ścieżki " + std::to_string(c);
      for (std::size_t slot = 0; slot < kCueSlots; ++slot)
        cue.PutSequence(slot, store.AddSequence(sequence(c * kCueSlots + slot)), 4);
      // Called after every slot is filled.
      cue.RefreshSlotProps();
      store.AddCue(cue);
    }
    for (std::size_t zone = 0; zone < zoneNames.size(); ++zone) zoneNames[zone] = "Strefa " + std::to_string(zone);
  }
};

void BM_CompileLargestImage(benchmark::State& state) {
  // The show is built before the timing loop, so only compilation is timed.
  const LargestShow show;
  LuSequeDM selection(show.store);
  for (const LuCue& cue : show.store.cues) selection.AddCue(cue);
  const ModuleImageSource source{selection, show.club, show.zoneNames, "Bench", "ALL ZONES"};
  std::size_t end = 0;
  for (auto _ : state) {
    const ModuleImage image = compileModuleImage(source);
    // An image that does not fit ends the run at once instead of timing failed compiles.
    if (!image.transferable()) {
      state.SkipWithError("the image does not fit");
      break;
    }
    end = image.end;
    benchmark::DoNotOptimize(image.buffer.data());
  }
  // end comes from the last successful compile; it stays 0 if the first one failed.
  state.counters["image_bytes"] = static_cast<double>(end);
  state.counters["scenes_per_sequence"] = static_cast<double>(kScenes);
  state.counters["sequences"] = static_cast<double>(selection.Sequences().size());
}
BENCHMARK(BM_CompileLargestImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
