/*
 * Plays one sequence per engine. EngineTick renders the current scene into the DMX image and then
 * moves the step clock on through StepLogic; GenTick separately lays the pan/tilt generators over
 * what was rendered. Render rescales tick whenever the speed factor changes, then either fades
 * linearly toward the next scene or writes the scene's values unchanged. A step ends by time,
 * where tick counts up to duration - 1 and sets advancePending, or, with music on, by a number of
 * beats. Held channels are never written.
 */
#include "playback/SeqEngine.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "playback/SafeTruncate.h"

namespace {

// Where channel `to` probably sits in a scene when channel `from` sits at index: scenes
// usually address a fixture's channels side by side.
std::size_t hintFor(std::size_t index, std::int32_t from, std::int32_t to) {
  // A partner channel that comes before `from` gets the largest size_t as its hint. Example: index
  // 3, from 10, to 12 gives 5.
  if (to < from) return std::numeric_limits<std::size_t>::max();
  return index + static_cast<std::size_t>(std::int64_t{to} - from);
}

std::uint8_t valueNear(const LuScene& scene, std::int32_t channel, std::size_t hint) {
  const LuChStatus* status = scene.statuses.findNear(channel, hint);
  // A channel missing from the scene reads as 0.
  return status ? status->value : 0;
}

// Skips a held channel; otherwise the value truncated toward zero, low byte.
void writeChannel(DmxImage& space, std::int32_t channel, double value) {
  if (space.IsHeld(channel)) return;
  // Example: 300.7 becomes 300, and its low byte is 44.
  space.SetChannel(channel, static_cast<std::uint8_t>(truncateToInt64(value)));
}

// The point tick of the way from `from` to `to` over span ticks; a scene of time 0 shows `to`.
long double fadePoint(std::uint32_t tick, long double from, long double to, std::uint32_t time, float factor) {
  // The zero check also keeps the division below from dividing by zero.
  if (time == 0) return to;
  // Example: from 0 to 200 with time 10 and factor 2 moves 10 per tick, so tick 5 gives 50.
  const long double rate = (to - from) / (static_cast<long double>(factor) * time);
  return tick * rate + from;
}

void applyAxis(DmxImage& space, const LuGenerator& generator, std::int32_t coarse, std::int32_t fine, bool wide) {
  if (!generator.enabled) return;
  if (!wide) {
    if (space.IsHeld(coarse)) return;
    // In 8-bit mode the generator works on the coarse value alone, and the result is kept within
    // 0..255.
    const std::int64_t v = std::clamp<std::int64_t>(generator.Apply(space.ValueOf(coarse), true), 0, 255);
    space.SetChannel(coarse, static_cast<std::uint8_t>(v));
    return;
  }
  if (space.IsHeld(coarse) || space.IsHeld(fine)) return;
  // Example: coarse 0x12 and fine 0x34 give 4660; the result's high byte goes back to coarse and
  // its low byte to fine.
  const std::int64_t current = space.ValueOf(coarse) * 256 + space.ValueOf(fine);
  const std::int64_t v = std::clamp<std::int64_t>(generator.Apply(current, false), 0, 65535);
  space.SetChannel(coarse, static_cast<std::uint8_t>(v >> 8));
  space.SetChannel(fine, static_cast<std::uint8_t>(v));
}

}  // namespace

LuSeqEngine::LuSeqEngine(std::shared_ptr<LuSequence> played)
    : sequence(std::move(played)), sequenceNumber(sequence ? sequence->number : 0) {}

void LuSeqEngine::Play() {
  running = true;
  paused = false;
}

void LuSeqEngine::Stop() {
  running = false;
  paused = false;
  // Stop leaves advancePending set, so the first StepLogic after Play calls AdvanceStep instead of
  // counting time.
  advancePending = true;
  step = 0;
  tick = 0;
  // With the factor back at 1, the next Render rescales tick from the unscaled duration.
  lastSpeedFactor = 1.0f;
  beatCount = 0;
  if (sequence) sequence->ResetAllGenerators();
}

void LuSeqEngine::GenPlay() {
  genRunning = true;
  genPaused = false;
}

void LuSeqEngine::GenStop() {
  genRunning = false;
  genPaused = false;
  if (sequence) sequence->ResetAllGenerators();
}

float LuSeqEngine::SpeedFactor() {
  // Clamps the stored speed itself. Speed -100 gives factor 16, 0 gives 1, and 100 gives 0.0625;
  // the factor multiplies scene time, so negative speeds slow a scene down and positive ones speed
  // it up.
  speed = std::clamp(speed, -100, 100);
  const float s = static_cast<float>(speed);
  return speed < 0 ? 1.0f + s * -0.15f : 1.0f + s * -0.009375f;
}

double LuSeqEngine::ScaleIntensity(double value, std::int32_t channel, const IntensityMap& intensity) const {
  if (!intensity.IsIntensity(channel)) return value;
  // A set override replaces both cue and slot intensity: value 200 at 50 percent gives 100.
  if (overrides_.flag && *overrides_.flag) return value * *overrides_.percent * 0.01;
  return value * cueIntensity * slotIntensity;
}

std::int32_t LuSeqEngine::EngineTick(DmxImage& space, const IntensityMap& intensity, bool musicEnabled, bool beat) {
  if (!sequence || sequence->scenes.empty()) return 0;
  // The sequence may have lost scenes since this engine last played it.
  if (step < 0 || static_cast<std::size_t>(step) >= sequence->scenes.size()) {
    step = 0;
    tick = 0;
  }
  const LuScene& scene = sequence->scenes[static_cast<std::size_t>(step)];
  if (!running) {
    // A stopped engine keeps showing its current scene, without fading, and reports step 0.
    WriteStatic(space, intensity, scene);
    return 0;
  }
  // Returns the step that was rendered, before StepLogic may move on.
  const std::int32_t rendered = step;
  Render(space, intensity, scene);
  if (!paused) StepLogic(musicEnabled, beat);
  return rendered;
}

void LuSeqEngine::WriteStatic(DmxImage& space, const IntensityMap& intensity, const LuScene& scene) const {
  for (const auto& [channel, status] : scene.statuses)
    writeChannel(space, channel, ScaleIntensity(status.value, channel, intensity));
}

void LuSeqEngine::Render(DmxImage& space, const IntensityMap& intensity, const LuScene& scene) {
  const float factor = SpeedFactor();
  const auto time = static_cast<float>(scene.time);
  // Example: time 20 at factor 0.5 gives duration 10; at least 1 tick.
  duration = truncateToUint32(std::max(time * factor, 1.0f));
  const std::uint32_t old = truncateToUint32(std::max(time * lastSpeedFactor, 1.0f));
  // Keeps the position within the scene when speed changes. With old duration 20 at tick 10, a new
  // duration of 10 gives tick 5, using integer division.
  tick = duration * tick / old;
  if (sequence->fade)
    FadeRender(space, intensity, factor);
  else
    WriteStatic(space, intensity, scene);
  lastSpeedFactor = factor;
}

void LuSeqEngine::FadeRender(DmxImage& space, const IntensityMap& intensity, float factor) {
  const auto& scenes = sequence->scenes;
  const auto index = static_cast<std::size_t>(step);
  const LuScene& cur = scenes[index];
  // The last scene fades toward the first one.
  const LuScene& next = scenes[index + 1 < scenes.size() ? index + 1 : 0];
  for (std::size_t i = 0; i < cur.statuses.size(); ++i) {
    const auto& [channel, status] = cur.statuses.at(i);
    // Entries pair by position; one the next scene lacks stands still.
    const LuChStatus* paired = i < next.statuses.size() ? &next.statuses.at(i).second : nullptr;
    if (status.kind == LuChStatus::kSingle) {
      // A held channel is skipped before anything is computed for it.
      if (space.IsHeld(channel)) continue;
      const long double from = status.value;
      const long double to = paired ? paired->value : from;
      // The fade is kept within 0..255 before intensity scaling.
      const auto v = static_cast<float>(std::clamp(fadePoint(tick, from, to, cur.time, factor), 0.0L, 255.0L));
      writeChannel(space, channel, ScaleIntensity(v, channel, intensity));
    } else if (status.kind == LuChStatus::kCoarse) {
      const std::int32_t fine = status.fineChannel;
      if (space.IsHeld(channel) || space.IsHeld(fine)) continue;
      // The fine channel is looked up near the same position in both scenes, using the current
      // scene's index as the hint.
      const std::size_t fineHint = hintFor(i, channel, fine);
      const long double from = status.value * 256 + valueNear(cur, fine, fineHint);
      const long double to = paired ? paired->value * 256 + valueNear(next, fine, fineHint) : from;
      const auto v = static_cast<float>(std::clamp(fadePoint(tick, from, to, cur.time, factor), 0.0L, 65535.0L));
      // Intensity scales the combined 16-bit value, which is then split into the coarse and fine
      // bytes.
      const std::int64_t n = truncateToInt64(ScaleIntensity(v, channel, intensity));
      space.SetChannel(channel, static_cast<std::uint8_t>(n >> 8));
      space.SetChannel(fine, static_cast<std::uint8_t>(n));
    }
  }
}

void LuSeqEngine::StepLogic(bool musicEnabled, bool beat) {
  // Timed stepping: the pending advance happens on the tick after time runs out.
  if (!music || !musicEnabled) {
    if (advancePending)
      AdvanceStep();
    else
      CountTime();
    return;
  }
  if (beat) ++beatCount;
  // A scene's beats count as reached once beatCount is at least musicBits.
  const bool reached = beatCount >= musicBits;
  // With music on, a pending advance waits for the beats. A fading sequence counts time until it
  // is pending, and so finishes its fade before it waits for a beat; a sequence that does not fade
  // moves on as soon as the beats are reached.
  if (advancePending) {
    if (reached) AdvanceStep();
  } else if (sequence->fade) {
    CountTime();
  } else if (reached) {
    AdvanceStep();
  } else {
    CountTime();
  }
}

void LuSeqEngine::CountTime() {
  ++tick;
  // Example: with duration 10, tick 9 sets the flag; duration 1 sets it on the first count.
  if (tick >= duration - 1) advancePending = true;
}

void LuSeqEngine::AdvanceStep() {
  advancePending = false;
  tick = 0;
  // After the last scene the step wraps back to 0.
  step = static_cast<std::size_t>(step) + 1 < sequence->scenes.size() ? step + 1 : 0;
  // Beats are counted afresh for each scene.
  beatCount = 0;
}

void LuSeqEngine::GenTick(DmxImage& space) {
  if (!sequence || sequence->scenes.empty()) return;
  auto& scenes = sequence->scenes;
  const auto index = static_cast<std::size_t>(step);
  if (index >= scenes.size()) return;
  LuScene& cur = scenes[index];
  const LuScene& prev = scenes[index == 0 ? scenes.size() - 1 : index - 1];
  // True only on the first tick of a scene while the engine is playing and not paused.
  const bool sceneStart = tick == 0 && !paused && running;
  for (std::size_t i = 0; i < cur.statuses.size(); ++i) {
    const auto& [pan, status] = cur.statuses.at(i);
    // Each pan entry drives a pair; its tilt channel is found through partner.
    if (status.pairRole != LuChStatus::kPan) continue;
    if (status.kind != LuChStatus::kSingle && status.kind != LuChStatus::kCoarse) continue;
    const bool wide = status.kind == LuChStatus::kCoarse;
    const std::int32_t tilt = status.partner;
    const std::size_t tiltHint = hintFor(i, pan, tilt);
    const LuChStatus* tiltStatus = cur.statuses.findNear(tilt, tiltHint);
    // Without a tilt entry, tiltFine falls back to channel 0.
    const std::int32_t tiltFine = tiltStatus ? tiltStatus->fineChannel : 0;

    // A channel without a generator gets a disabled one that lives for this tick only.
    LuGenerator scratchPan, scratchTilt;
    LuGenerator* gp = cur.generators.findNear(pan, i);
    LuGenerator* gt = cur.generators.findNear(tilt, tiltHint);
    if (!gp) gp = &scratchPan;
    if (!gt) gt = &scratchTilt;

    // On the first tick of a scene, a figure shared with the previous scene carries its phase
    // over, so the movement goes on without a jump; a different figure restarts its phase.
    if (sceneStart) {
      const LuGenerator pp = prev.GeneratorOf(pan);
      const LuGenerator pt = prev.GeneratorOf(tilt);
      if (LuGenerator::SameFigure(pp, pt, *gp, *gt)) {
        gp->CopyPhase(pp);
        gt->CopyPhase(pt);
        if (!genPaused) {
          gp->Advance();
          gt->Advance();
        }
      } else {
        gp->ResetPhase();
        gt->ResetPhase();
      }
    } else if (!genPaused) {
      gp->Advance();
      gt->Advance();
    }
    // Each axis is told the other's effective speed before either is applied.
    gp->SetPartnerSpeed(gt->effectiveSpeed());
    gt->SetPartnerSpeed(gp->effectiveSpeed());

    // The fine channels are used only in 16-bit mode.
    applyAxis(space, *gp, pan, wide ? status.fineChannel : 0, wide);
    applyAxis(space, *gt, tilt, wide ? tiltFine : 0, wide);
  }
}
