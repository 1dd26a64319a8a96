/*
 * Moves a cue between the store and the live cue. Recall keeps the live cue's play and generator
 * states and replays them onto the engines it takes; storing first makes overridden slot
 * intensities permanent.
 */
#include "playback/engine/CueRecall.h"

void RecallCue(LuCue& live, const LuCue& source, const ZoneLocks& locks, bool keepIntensity) {
  const double remembered = live.intensity;
  live.Assign(source, locks);
  if (keepIntensity) live.intensity = remembered;
  // Pushes the cue intensity into every engine, including those just taken from the source.
  live.SetIntensity(live.intensity);
  live.BindOverrides();
  switch (live.playState) {
    case LuCue::kPlaying:
      live.Play();
      break;
    case LuCue::kPaused:
      live.Pause();
      break;
    default:
      live.Stop();
      break;
  }
  switch (live.genState) {
    case LuCue::kPlaying:
      live.GenStop(locks);
      live.GenPlay(locks);
      break;
    case LuCue::kPaused:
      live.GenPause();
      break;
    default:
      live.GenStop(locks);
      break;
  }
}

bool StoreLiveCue(LuCue& live, LuSeque& store, std::int32_t cueNumber, const ZoneLocks& locks) {
  LuCue* stored = store.FindCue(cueNumber);
  if (!stored) return false;
  live.BindOverrides();
  for (std::size_t k = 0; k < kCueSlots; ++k)
    if (live.slotOverride[k]) live.engines[k].slotIntensity = live.slotOverridePercent[k] * 0.01;
  live.SetIntensity(live.intensity);
  stored->Assign(live, locks);
  return true;
}
