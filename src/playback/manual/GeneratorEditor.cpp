/*
 * Applies GUI edits to the pan and tilt generators of selected fixtures in the scene being edited.
 * Every edit and read runs through forEachPair, which takes the DMX space lock and skips fixtures
 * without pan/tilt channels, or, when asked, without both channels recorded. It hands each pair on
 * with the fixture and its position. forEachAxis reorders the pair so the chosen axis comes first,
 * and the pair rules themselves are the global functions called by name. The free functions at the
 * end size a phase split.
 */
#include "playback/manual/GeneratorEditor.h"

#include <algorithm>
#include <utility>

#include "common/SafeTruncate.h"
#include "playback/engine/BarMappings.h"
#include "playback/manual/GeneratorPairEdits.h"

namespace {

// A channel's stored generator. A channel with a status but no generator (as an old file may
// leave it) gets one, as recording a status would have given it; any other channel edits a
// throwaway default, so a fixture that was never recorded keeps nothing.
LuGenerator& generatorOf(LuScene& scene, std::int32_t channel, LuGenerator& scratch) {
  if (LuGenerator* generator = scene.generators.find(channel)) return *generator;
  // Reset on each call, so an edit on a channel outside the scene starts from defaults and is then
  // discarded with the scratch.
  scratch = LuGenerator{};
  if (!scene.HasChannel(channel)) return scratch;
  // Inserted, then found again, so the caller edits the stored generator and not the temporary.
  scene.generators.set(channel, LuGenerator{});
  return *scene.generators.find(channel);
}

std::int32_t truncated(double value) { return static_cast<std::int32_t>(truncateToInt64(value)); }

// Shows effective values truncated: amplitude 128 at 50 percent shows 64; phase is the offset in
// degrees with the modifier applied.
GeneratorAxisView axisView(const LuGenerator& generator) {
  return {generator.direction, truncated(generator.effectiveAmplitude()), truncated(generator.effectiveSpeed()),
          generator.PhaseOffset()};
}

}  // namespace

void LuGeneratorEditor::forEachPair(const FixtureSelection& selection, const PairEdit& edit, PairsReached reached) {
  // The lock is held for the whole pass, so every selected fixture is edited within one hold.
  auto state = space_.lock();
  LuScene* scene = state->EditedScene();
  // With no scene being edited nothing is reached, and view and presetOf return empty.
  if (!scene) return;
  int index = 0;
  for (const auto& fixture : selection) {
    if (!fixture) continue;
    const auto channels = panTiltChannelsOf(*fixture);
    if (!channels) continue;
    // Positions count fixtures with pan/tilt channels before the Recorded filter, so an unrecorded
    // fixture still uses up a position: with A, B, C and B unrecorded, C gets 2.
    const int position = index++;
    const bool recorded = scene->HasChannel(channels->pan) && scene->HasChannel(channels->tilt);
    if (reached == PairsReached::Recorded && !recorded) continue;
    // Fresh per fixture; whatever an edit writes to a channel outside the scene is lost with them.
    LuGenerator scratchPan;
    LuGenerator scratchTilt;
    edit(generatorOf(*scene, channels->pan, scratchPan), generatorOf(*scene, channels->tilt, scratchTilt), *fixture,
         position);
  }
}

void LuGeneratorEditor::forEachAxis(const FixtureSelection& selection, GenAxis axis,
                                    const std::function<void(LuGenerator&, LuGenerator&)>& edit) {
  forEachPair(selection, [&](LuGenerator& p, LuGenerator& t, const LuClubDevice&, int) {
    // The chosen axis is passed first, as the one changed; the other follows as its partner.
    if (axis == GenAxis::Pan)
      edit(p, t);
    else
      edit(t, p);
  });
}

std::optional<GeneratorEditorView> LuGeneratorEditor::view(const FixtureSelection& selection) {
  std::optional<GeneratorEditorView> shown;
  forEachPair(selection, [&](LuGenerator& p, LuGenerator& t, const LuClubDevice& fixture, int) {
    // Only the first reached pair is shown.
    if (shown) return;
    shown = GeneratorEditorView{
        fixtureCaption(fixture), p.masterDirection, p.amplitudePercent, speedBarOfPercent(p.speedPercent),
        p.phaseModifier,         axisView(p),       axisView(t)};
  });
  return shown;
}

void LuGeneratorEditor::setMasterAmplitude(const FixtureSelection& selection, std::int32_t percent) {
  forEachPair(selection,
              [&](LuGenerator& p, LuGenerator& t, const LuClubDevice&, int) { ::setMasterAmplitude(p, t, percent); });
}

void LuGeneratorEditor::setMasterSpeed(const FixtureSelection& selection, std::int32_t bar) {
  forEachPair(selection,
              [&](LuGenerator& p, LuGenerator& t, const LuClubDevice&, int) { ::setMasterSpeed(p, t, bar); });
}

void LuGeneratorEditor::setMasterPhase(const FixtureSelection& selection, std::int32_t degrees) {
  forEachPair(selection,
              [&](LuGenerator& p, LuGenerator& t, const LuClubDevice&, int) { ::setMasterPhase(p, t, degrees); });
}

void LuGeneratorEditor::setMasterDirection(const FixtureSelection& selection, bool side) {
  forEachPair(selection,
              [&](LuGenerator& p, LuGenerator& t, const LuClubDevice&, int) { ::setMasterDirection(p, t, side); });
}

void LuGeneratorEditor::setBaseAmplitude(const FixtureSelection& selection, GenAxis axis, std::int32_t amplitude) {
  forEachAxis(selection, axis,
              [&](LuGenerator& changed, LuGenerator& other) { ::setBaseAmplitude(changed, other, amplitude); });
}

void LuGeneratorEditor::setBaseSpeed(const FixtureSelection& selection, GenAxis axis, std::int32_t speed) {
  forEachAxis(selection, axis,
              [&](LuGenerator& changed, LuGenerator& other) { ::setBaseSpeed(changed, other, speed); });
}

void LuGeneratorEditor::setBasePhase(const FixtureSelection& selection, GenAxis axis, std::int32_t degrees) {
  forEachAxis(selection, axis,
              [&](LuGenerator& changed, LuGenerator& other) { ::setBasePhase(changed, other, degrees); });
}

void LuGeneratorEditor::setDirection(const FixtureSelection& selection, GenAxis axis, bool direction) {
  forEachAxis(selection, axis, [&](LuGenerator& changed, LuGenerator&) { changed.direction = direction; });
}

void LuGeneratorEditor::applyPreset(const FixtureSelection& selection, const LuPanTiltGen& preset) {
  forEachPair(selection, [&](LuGenerator& p, LuGenerator& t, const LuClubDevice& fixture, int) {
    ::applyPreset(p, t, preset, fixture.panInvert, fixture.tiltInvert);
  });
}

std::optional<LuPanTiltGen> LuGeneratorEditor::presetOf(const FixtureSelection& selection, const std::string& name) {
  std::optional<LuPanTiltGen> preset;
  forEachPair(selection, [&](LuGenerator& p, LuGenerator& t, const LuClubDevice&, int) {
    // The first reached pair's generators are copied whole, running angles included.
    if (!preset) preset = LuPanTiltGen{name, p, t};
  });
  return preset;
}

void LuGeneratorEditor::enable(const FixtureSelection& selection) {
  forEachPair(
      selection,
      [&](LuGenerator& p, LuGenerator& t, const LuClubDevice& fixture, int) {
        // Only recorded pairs are switched on, with each axis's invert taken from the fixture.
        p.enabled = t.enabled = true;
        p.invert = fixture.panInvert;
        t.invert = fixture.tiltInvert;
      },
      PairsReached::Recorded);
}

void LuGeneratorEditor::disable(const FixtureSelection& selection) {
  forEachPair(
      selection, [&](LuGenerator& p, LuGenerator& t, const LuClubDevice&, int) { p.enabled = t.enabled = false; },
      PairsReached::Recorded);
}

void LuGeneratorEditor::splitPhases(const FixtureSelection& selection, std::int32_t step) {
  // Clamped to 0-359 degrees per position.
  const std::int32_t degrees = std::clamp(step, 0, 359);
  // Not reduced modulo 360: the phase offset scales the modifier by the speed ratio before it
  // reduces, so only the whole product shifts the faster axis in step with the slower one.
  forEachPair(selection, [&](LuGenerator& p, LuGenerator& t, const LuClubDevice&, int index) {
    // Both axes of a fixture get the same modifier: with step 90, positions 0 to 3 get 0, 90, 180
    // and 270.
    p.phaseModifier = t.phaseModifier = index * degrees;
    refreshPartnerSpeeds(p, t);
  });
}

// Entries outside 1-359 count as one fixture.
std::int32_t splitFixtureCount(std::int32_t entry) { return entry >= 1 && entry <= 359 ? entry : 1; }

// Integer division, then reduced: 4 fixtures give 90, 7 give 51, and one gives 360 % 360 = 0, so
// no split.
std::int32_t splitDefaultStep(std::int32_t fixtures) { return 360 / splitFixtureCount(fixtures) % 360; }

// Counts fixtures the way forEachPair assigns positions, whether recorded or not.
std::int32_t panTiltFixtureCount(const FixtureSelection& selection) {
  std::int32_t count = 0;
  for (const auto& fixture : selection)
    if (fixture && panTiltChannelsOf(*fixture)) ++count;
  return count;
}
