/*
 * Plays one sequence into the DMX image. EngineTick renders the scene at step, either statically
 * or as a fade towards the next scene, scaling intensity channels by cue and slot factors or by
 * the slot override. It then counts ticks or beats to move step on. GenTick, called after it,
 * drives the scene's pan/tilt generator pairs through a FigureBatch. Scene writes skip held
 * channels.
 */
#include "playback/engine/SeqEngine.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/SafeTruncate.h"
#include "playback/generators/FigureBatch.h"
#include "playback/generators/SharedGenFactors.h"

namespace {

using StatusEntries = std::span<const ChannelMap<LuChStatus>::Entry>;

// Where channel `to` probably sits in a scene when channel `from` sits at index: scenes
// usually address a fixture's channels side by side.
std::size_t hintFor(std::size_t index, std::int32_t from, std::int32_t to) {
  // A channel below from gives no usable hint; e.g. index 5, channel 20 and fine 21 hint index 6.
  if (to < from) return std::numeric_limits<std::size_t>::max();
  return index + static_cast<std::size_t>(std::int64_t{to} - from);
}

std::uint8_t valueNear(StatusEntries entries, std::int32_t channel, std::size_t hint) {
  // A channel absent from the scene reads as 0.
  const LuChStatus* status = ChannelMap<LuChStatus>::findNearIn(entries, channel, hint);
  return status ? status->value : 0;
}

// As LuScene::GeneratorOf, looking at the hinted place first.
LuGenerator generatorNear(const LuScene& scene, std::int32_t channel, std::size_t hint) {
  const LuGenerator* generator = scene.generators.findNear(channel, hint);
  return generator ? *generator : LuGenerator{};
}

// Skips a held channel; otherwise the value truncated toward zero, low byte.
void writeChannel(DmxImage& space, std::int32_t channel, double value) {
  if (space.IsHeld(channel)) return;
  // E.g. 300.7 truncates to 300 and is written as 44.
  space.SetChannel(channel, static_cast<std::uint8_t>(truncateToInt64(value)));
}

// The point tick of a fade from one value to another over a scene's time; a scene of time 0
// shows the next value.
class FadePoint {
 public:
  FadePoint(std::uint32_t tick, std::uint32_t time, float factor)
      : tick_(tick), span_(static_cast<long double>(factor) * time), jump_(time == 0) {}

  float at(long double from, long double to, long double highest) const {
    const long double v = jump_ ? to : tick_ * ((to - from) / span_) + from;
    // Clamped into 0..highest, which is 255 for single channels and 65535 for coarse pairs.
    return static_cast<float>(std::clamp(v, 0.0L, highest));
  }

 private:
  long double tick_;
  long double span_;
  bool jump_;
};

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
  // Resets position, beat count and generator phases. advancePending is set, so the first running
  // tick renders scene 0 and its step logic then advances without counting time.
  advancePending = true;
  step = 0;
  tick = 0;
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
  // Clamps the stored speed, then maps it: -100 gives 16, 0 gives 1 and 100 gives 0.0625. Scene
  // time is multiplied by this factor.
  speed = std::clamp(speed, -100, 100);
  const float s = static_cast<float>(speed);
  return speed < 0 ? 1.0f + s * -0.15f : 1.0f + s * -0.009375f;
}

double LuSeqEngine::ScaleIntensity(double value, std::int32_t channel, const IntensityMap& intensity) const {
  return IntensityScale(*this, intensity)(value, channel);
}

LuSeqEngine::IntensityScale::IntensityScale(const LuSeqEngine& engine, const IntensityMap& intensity)
    : map_(intensity),
      overridden_(engine.overrides_.flag && *engine.overrides_.flag),
      percent_(overridden_ ? *engine.overrides_.percent : 100),
      cue_(engine.cueIntensity),
      slot_(engine.slotIntensity) {}

double LuSeqEngine::IntensityScale::operator()(double value, std::int32_t channel) const {
  if (!map_.IsIntensity(channel)) return value;
  // E.g. 200 at a 50 percent override gives 100; without one, cue 0.8 and slot 0.5 give 80.
  if (overridden_) return value * percent_ * 0.01;
  return value * cue_ * slot_;
}

std::int32_t LuSeqEngine::EngineTick(DmxImage& space, const IntensityMap& intensity, bool musicEnabled, bool beat) {
  // Returns the step rendered while running, else 0.
  if (!sequence || sequence->scenes.empty()) return 0;
  // The sequence may have lost scenes since this engine last played it.
  if (step < 0 || static_cast<std::size_t>(step) >= sequence->scenes.size()) {
    step = 0;
    tick = 0;
  }
  const LuScene& scene = sequence->scenes[static_cast<std::size_t>(step)];
  if (!running) {
    // A stopped engine still shows its current scene, without fades or stepping.
    WriteStatic(space, intensity, scene);
    return 0;
  }
  const std::int32_t rendered = step;
  Render(space, intensity, scene);
  if (!paused) StepLogic(musicEnabled, beat);
  return rendered;
}

void LuSeqEngine::WriteStatic(DmxImage& space, const IntensityMap& intensity, const LuScene& scene) const {
  const IntensityScale scale(*this, intensity);
  for (const auto& [channel, status] : scene.statuses.entries())
    writeChannel(space, channel, scale(status.value, channel));
}

void LuSeqEngine::Render(DmxImage& space, const IntensityMap& intensity, const LuScene& scene) {
  const float factor = SpeedFactor();
  const auto time = static_cast<float>(scene.time);
  // Duration is at least 1 tick; e.g. time 20 at speed 100 gives 1.25, truncated to 1.
  duration = truncateToUint32(std::max(time * factor, 1.0f));
  const std::uint32_t old = truncateToUint32(std::max(time * lastSpeedFactor, 1.0f));
  // Keeps the position in proportion when the speed has changed: tick 8 of 20 becomes tick 4 of
  // 10.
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
  // The last scene fades towards the first.
  const LuScene& next = scenes[index + 1 < scenes.size() ? index + 1 : 0];
  // Everything the loop reads stays in locals: its byte writes would otherwise make the compiler
  // reload it all for every channel.
  const StatusEntries from = cur.statuses.entries();
  const StatusEntries to = next.statuses.entries();
  const IntensityScale scale(*this, intensity);
  const FadePoint point(tick, cur.time, factor);
  for (std::size_t i = 0; i < from.size(); ++i) {
    const auto& [channel, status] = from[i];
    // Entries pair by position; one the next scene lacks stands still.
    const LuChStatus* paired = i < to.size() ? &to[i].second : nullptr;
    // Entries of other kinds write nothing here; a fine channel gets its byte from its coarse
    // entry.
    if (status.kind == LuChStatus::kSingle) {
      if (space.IsHeld(channel)) continue;
      const float v = point.at(status.value, paired ? paired->value : status.value, 255.0L);
      writeChannel(space, channel, scale(v, channel));
    } else if (status.kind == LuChStatus::kCoarse) {
      const std::int32_t fine = status.fineChannel;
      if (space.IsHeld(channel) || space.IsHeld(fine)) continue;
      const std::size_t fineHint = hintFor(i, channel, fine);
      // Coarse and fine form one 16-bit value, e.g. 18 and 52 give 4660, which is faded, scaled
      // and split back into two bytes.
      const int start = status.value * 256 + valueNear(from, fine, fineHint);
      const int end = paired ? paired->value * 256 + valueNear(to, fine, fineHint) : start;
      const std::int64_t n = truncateToInt64(scale(point.at(start, end, 65535.0L), channel));
      space.SetChannel(channel, static_cast<std::uint8_t>(n >> 8));
      space.SetChannel(fine, static_cast<std::uint8_t>(n));
    }
  }
}

void LuSeqEngine::StepLogic(bool musicEnabled, bool beat) {
  // Without music, time alone advances: the scene counts ticks until an advance is pending, then
  // moves on at the next tick.
  if (!music || !musicEnabled) {
    if (advancePending)
      AdvanceStep();
    else
      CountTime();
    return;
  }
  if (beat) ++beatCount;
  // With music, e.g. musicBits 4 needs four beats. A pending advance waits for them, a faded
  // sequence keeps counting time, and an unfaded one advances as soon as they come.
  const bool reached = beatCount >= musicBits;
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
  // E.g. duration 20 sets the flag at tick 19, so the step changes on the following tick.
  if (tick >= duration - 1) advancePending = true;
}

void LuSeqEngine::AdvanceStep() {
  advancePending = false;
  tick = 0;
  step = static_cast<std::size_t>(step) + 1 < sequence->scenes.size() ? step + 1 : 0;
  beatCount = 0;
}

void LuSeqEngine::GenTick(DmxImage& space) {
  if (!sequence || sequence->scenes.empty()) return;
  auto& scenes = sequence->scenes;
  const auto index = static_cast<std::size_t>(step);
  if (index >= scenes.size()) return;
  LuScene& cur = scenes[index];
  const LuScene& prev = scenes[index == 0 ? scenes.size() - 1 : index - 1];
  // True only on a scene's first tick while the engine runs unpaused.
  const bool sceneStart = tick == 0 && !paused && running;
  const double sharedSpeed = sharedGenSpeed();
  FigureBatch figures(space, sharedGenAmplitude());
  // A channel without a generator gets a disabled one that lives for this tick only.
  LuGenerator scratchPan, scratchTilt;
  for (std::size_t i = 0; i < cur.statuses.size(); ++i) {
    const auto& [pan, status] = cur.statuses.at(i);
    // Each pan entry drives the pair; its partner field names the tilt channel.
    if (status.pairRole != LuChStatus::kPan) continue;
    if (status.kind != LuChStatus::kSingle && status.kind != LuChStatus::kCoarse) continue;
    const bool wide = status.kind == LuChStatus::kCoarse;
    const std::int32_t tilt = status.partner;
    const std::size_t tiltHint = hintFor(i, pan, tilt);
    const LuChStatus* tiltStatus = cur.statuses.findNear(tilt, tiltHint);
    LuGenerator* gp = cur.generators.findNear(pan, i);
    LuGenerator* gt = cur.generators.findNear(tilt, tiltHint);
    if (!gp) gp = &(scratchPan = LuGenerator{});
    if (!gt) gt = &(scratchTilt = LuGenerator{});

    if (sceneStart) {
      const LuGenerator pp = generatorNear(prev, pan, i);
      const LuGenerator pt = generatorNear(prev, tilt, tiltHint);
      // When the previous scene runs the same figure, the phase carries over so the motion
      // continues across the scene change; otherwise it restarts.
      if (LuGenerator::SameFigure(pp, pt, *gp, *gt)) {
        gp->CopyPhase(pp);
        gt->CopyPhase(pt);
        if (!genPaused) {
          gp->Advance(sharedSpeed);
          gt->Advance(sharedSpeed);
        }
      } else {
        gp->ResetPhase();
        gt->ResetPhase();
      }
    } else if (!genPaused) {
      gp->Advance(sharedSpeed);
      gt->Advance(sharedSpeed);
    }
    // Each generator learns its partner's speed after both have advanced.
    gp->SetPartnerSpeed(gt->effectiveSpeed());
    gt->SetPartnerSpeed(gp->effectiveSpeed());

    figures.Add(*gp, pan, wide ? status.fineChannel : 0, wide);
    // The tilt's fine channel is used only when the tilt has a status in this scene.
    figures.Add(*gt, tilt, wide && tiltStatus ? tiltStatus->fineChannel : 0, wide);
  }
  // All pairs are written in one flush at the end of the tick.
  figures.Flush();
}
