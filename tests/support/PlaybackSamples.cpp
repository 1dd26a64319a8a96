/*
 * Builds the sample sequences and the sample store used by the playback tests. packScene sets
 * channels 100 to 103 of the pack to one value. headScene sets the head's pan and tilt as coarse
 * and fine pairs and puts enabled generators on the coarse channels. sampleStore adds both
 * sequences, builds two cues that refer to them, then sets nextSequenceNumber and refreshes the
 * slot properties of every cue.
 */
#include "support/PlaybackSamples.h"

namespace {

LuScene packScene(std::uint8_t value) {
  LuScene scene;
  // Channels 100 to 103 inclusive, all set to the same value.
  for (std::int32_t channel = 100; channel <= 103; ++channel) scene.SetStatus(channel, {.value = value});
  return scene;
}

LuScene headScene(std::uint8_t pan, std::uint8_t tilt, std::uint32_t time) {
  LuScene scene;
  scene.time = time;
  // Pan is coarse 0 with fine 1, and tilt is coarse 2 with fine 3. The fine values are fixed at
  // 0x80 and 0x40, so the two scenes differ only in coarse pan, coarse tilt and time.
  scene.SetStatus(
      0, {.value = pan, .kind = LuChStatus::kCoarse, .pairRole = LuChStatus::kPan, .fineChannel = 1, .partner = 2});
  scene.SetStatus(1, {.value = 0x80, .kind = LuChStatus::kFine, .pairRole = LuChStatus::kPan, .partner = 2});
  scene.SetStatus(
      2, {.value = tilt, .kind = LuChStatus::kCoarse, .pairRole = LuChStatus::kTilt, .fineChannel = 3, .partner = 2});
  scene.SetStatus(3, {.value = 0x40, .kind = LuChStatus::kFine, .pairRole = LuChStatus::kTilt, .partner = 2});
  scene.SetStatus(5, {.value = 255});
  // The tilt generator copies the pan one, then adds a 90 phase and invert.
  LuGenerator pan0;
  pan0.enabled = true;
  pan0.amplitude = 40;
  pan0.speed = 60;
  LuGenerator tilt0 = pan0;
  tilt0.phase = 90;
  tilt0.invert = true;
  scene.generators.set(0, pan0);
  scene.generators.set(2, tilt0);
  return scene;
}

}  // namespace

LuSequence fadingPack() {
  LuSequence sequence;
  sequence.name = "Pack fade";
  sequence.fade = true;
  sequence.AddScene(packScene(0));
  sequence.AddScene(packScene(200));
  return sequence;
}

LuSequence circlingHead() {
  LuSequence sequence;
  sequence.name = "Kółko ✓";
  sequence.AddScene(headScene(0x40, 0x60, 10));
  sequence.AddScene(headScene(0x80, 0x20, 30));
  return sequence;
}

LuSeque sampleStore() {
  LuSeque store;
  // The values AddSequence returns name the sequences for PutSequence below.
  const auto pack = store.AddSequence(fadingPack());
  const auto head = store.AddSequence(circlingHead());

  LuCue show;
  show.name = "Show";
  show.PutSequence(0, pack, 0);
  show.PutSequence(1, head, 4);
  show.engines[1].slotIntensity = 0.5;
  show.SetSpeed(10, true);
  // The engine speeds are set after SetSpeed, so whatever SetSpeed does to the engines, they end
  // at 10 and 30.
  show.engines[0].speed = 10;
  show.engines[1].speed = 30;
  show.SetGenAmplitude(0.5);
  show.SetGenSpeed(2.0, true);
  show.SetIntensity(0.8);
  store.AddCue(show);

  LuCue alpha;
  alpha.name = "Alpha";
  alpha.PutSequence(2, head, 0);
  store.AddCue(alpha);
  // Set after both sequences are added, so 5 is the value the store keeps.
  store.nextSequenceNumber = 5;
  // Run once every cue is in the store, so that each one gets its slot properties.
  for (LuCue& cue : store.cues) cue.RefreshSlotProps();
  return store;
}
