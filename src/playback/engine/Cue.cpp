/*
 * Sixteen slot engines under one set of cue-wide settings. Transport calls reach every engine, but
 * generator play and stop skip zone-locked slots. Speeds are clamped, announced through the cue
 * hooks and applied once, and generator factors are mirrored into the shared generator factors.
 */
#include "playback/engine/Cue.h"

#include <algorithm>
#include <utility>

#include "library/RecordIo.h"
#include "playback/engine/CueHooks.h"
#include "playback/generators/SharedGenFactors.h"

LuCue::LuCue() {
  slotOverridePercent.fill(100);
  BindOverrides();
}

// A copy takes content only: its overrides start cleared at 100 percent, and its engines are bound
// to its own arrays.
LuCue::LuCue(const LuCue& other) : LuCueContent(other) {
  slotOverridePercent.fill(100);
  BindOverrides();
}

LuCue& LuCue::operator=(const LuCue& other) {
  LuCueContent::operator=(other);
  return *this;
}

void LuCue::BindOverrides() {
  // Engine k gets the addresses of element k of this cue's arrays; this is needed again whenever
  // engines are replaced.
  for (std::size_t k = 0; k < kCueSlots; ++k) engines[k].BindOverrides(&slotOverridePercent[k], &slotOverride[k]);
}

void LuCue::Play() {
  for (LuSeqEngine& engine : engines) engine.Play();
  playState = kPlaying;
}

void LuCue::Pause() {
  for (LuSeqEngine& engine : engines) engine.Pause();
  playState = kPaused;
}

void LuCue::Stop() {
  for (LuSeqEngine& engine : engines) engine.Stop();
  playState = kStopped;
}

void LuCue::GenPlay(const ZoneLocks& locks) {
  for (std::size_t k = 0; k < kCueSlots; ++k)
    if (!locks[k]) engines[k].GenPlay();
  genState = kPlaying;
}

void LuCue::GenPause() {
  for (LuSeqEngine& engine : engines) engine.GenPause();
  genState = kPaused;
}

void LuCue::GenStop(const ZoneLocks& locks) {
  for (std::size_t k = 0; k < kCueSlots; ++k)
    if (!locks[k]) engines[k].GenStop();
  genState = kStopped;
}

void LuCue::SetSpeed(std::int32_t newSpeed, bool apply) {
  // E.g. 150 becomes 100. The hook fires only on a real change, while apply runs either way.
  const std::int32_t clamped = std::clamp(newSpeed, -100, 100);
  if (clamped != speed) {
    speed = clamped;
    if (OnCueSpeedChanged) OnCueSpeedChanged(*this, speed);
  }
  if (apply) ApplySpeeds();
}

void LuCue::SetGenSpeed(double factor, bool apply) {
  genSpeed = factor;
  setSharedGenSpeed(factor);
  if (apply) ApplySpeeds();
}

void LuCue::ApplySpeeds() {
  // Nothing is reported unless speed or generator speed differs from the values last applied.
  if (speed == appliedSpeed && appliedGenSpeed == genSpeed) return;
  appliedSpeed = speed;
  appliedGenSpeed = genSpeed;
  if (OnCueApplied) OnCueApplied();
}

void LuCue::SetGenAmplitude(double factor) {
  genAmplitude = factor;
  setSharedGenAmplitude(factor);
}

void LuCue::SetIntensity(double factor) {
  intensity = factor;
  // Each engine multiplies its intensity channels by this factor unless its slot is overridden.
  for (LuSeqEngine& engine : engines) engine.cueIntensity = factor;
}

void LuCue::Assign(const LuCue& source, const ZoneLocks& locks) {
  // Works on a full copy and swaps in only the content fields, so playState, genState and the
  // overrides stay this cue's.
  LuCue copy(source);
  std::swap(number, copy.number);
  std::swap(slotProps, copy.slotProps);
  std::swap(genAmplitude, copy.genAmplitude);
  std::swap(genSpeed, copy.genSpeed);
  std::swap(appliedGenSpeed, copy.appliedGenSpeed);
  std::swap(speed, copy.speed);
  std::swap(appliedSpeed, copy.appliedSpeed);
  std::swap(intensity, copy.intensity);
  std::swap(name, copy.name);
  for (std::size_t k = 0; k < kCueSlots; ++k)
    if (!locks[k]) engines[k] = copy.engines[k];
  setSharedGenSpeed(genSpeed);
}

void LuCue::RemoveSequence(std::int32_t sequenceNumber) {
  for (LuSeqEngine& engine : engines)
    if (engine.sequenceNumber == sequenceNumber) engine = LuSeqEngine();
}

void LuCue::ResetSlotOverrides(ZoneLocks& locks) {
  slotOverride.fill(false);
  slotOverridePercent.fill(100);
  locks.fill(false);
}

void LuCue::PutSequence(std::size_t slot, std::shared_ptr<LuSequence> sequence, std::int32_t musicBits) {
  if (slot >= kCueSlots) return;
  LuSeqEngine& engine = engines[slot];
  // A null sequence gets a fresh empty one, so the engine always has a sequence.
  engine = LuSeqEngine(sequence ? std::move(sequence) : std::make_shared<LuSequence>());
  engine.cueIntensity = intensity;
  engine.music = musicBits != 0;
  // musicBits 0 turns music off and stores 1 as the beat count; e.g. 4 needs four beats per step.
  engine.musicBits = musicBits != 0 ? static_cast<std::uint32_t>(musicBits) : 1;
  engine.BindOverrides(&slotOverridePercent[slot], &slotOverride[slot]);
  // Unless the cue is stopped, the new engine starts playing; unless generators are stopped, its
  // generators restart from reset phases.
  if (playState != kStopped) engine.Play();
  if (genState != kStopped) {
    engine.GenStop();
    engine.GenPlay();
  }
}

void LuCue::RefreshSlotProps() {
  for (std::size_t k = 0; k < kCueSlots; ++k) {
    const LuSeqEngine& engine = engines[k];
    slotProps[k] = {engine.sequenceNumber, engine.speed, static_cast<std::int32_t>(engine.musicBits),
                    engine.active,         engine.music, engine.slotIntensity};
  }
}

void LuCue::Write(OutStream& out) {
  RefreshSlotProps();
  WriteStored(out);
}

void LuCue::WriteStored(OutStream& out) const { writeRecord(out, *this); }

void LuCue::Read(InStream& in, bool hasHeader) {
  for (LuSeqEngine& engine : engines) engine = LuSeqEngine();
  // Older records have none: the cue plays at full intensity.
  intensity = 1.0;
  readRecord(in, *this, hasHeader);
  // Re-applies the values read, clamping the speed and updating the shared generator speed.
  SetSpeed(speed, true);
  SetGenSpeed(genSpeed, true);
}
