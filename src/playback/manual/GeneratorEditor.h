#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "playback/engine/DmxSpace.h"
#include "playback/generators/PanTiltGen.h"
#include "playback/manual/ManualSelection.h"

enum class GenAxis { Pan, Tilt };

struct GeneratorAxisView {
  bool direction = true;
  std::int32_t amplitude = 0;
  std::int32_t speed = 0;
  std::int32_t phase = 0;

  bool operator==(const GeneratorAxisView&) const = default;
};

// What the generator editor shows, from the first selected pan/tilt fixture in the scene under
// edit.
struct GeneratorEditorView {
  std::string caption;
  bool masterDirection = true;
  std::int32_t masterAmplitude = 100;
  std::int32_t masterSpeed = 0;
  std::int32_t masterPhase = 0;
  GeneratorAxisView pan;
  GeneratorAxisView tilt;

  bool operator==(const GeneratorEditorView&) const = default;
};

// The generator editor and the generator group of the pan/tilt window. Every call works on the
// pan and tilt generators, in the scene under edit, of each selected fixture whose type has
// pan/tilt; without such a scene it does nothing. Only channels recorded in the scene keep what
// a call changes, and "ON" and "OFF" reach only fixtures whose pan and tilt are both recorded.
class LuGeneratorEditor {
 public:
  explicit LuGeneratorEditor(LuDmxSpace& space) : space_(space) {}

  // Nothing when there is no fixture or scene to show.
  std::optional<GeneratorEditorView> view(const FixtureSelection& selection);

  void setMasterAmplitude(const FixtureSelection& selection, std::int32_t percent);
  void setMasterSpeed(const FixtureSelection& selection, std::int32_t bar);
  void setMasterPhase(const FixtureSelection& selection, std::int32_t degrees);
  void setMasterDirection(const FixtureSelection& selection, bool side);
  void setBaseAmplitude(const FixtureSelection& selection, GenAxis axis, std::int32_t amplitude);
  void setBaseSpeed(const FixtureSelection& selection, GenAxis axis, std::int32_t speed);
  void setBasePhase(const FixtureSelection& selection, GenAxis axis, std::int32_t degrees);
  void setDirection(const FixtureSelection& selection, GenAxis axis, bool direction);

  // "Generators" or "Load": the preset on every selected pan/tilt fixture.
  void applyPreset(const FixtureSelection& selection, const LuPanTiltGen& preset);
  // "Save": the first selected pan/tilt fixture's figure under the name, or nothing.
  std::optional<LuPanTiltGen> presetOf(const FixtureSelection& selection, const std::string& name);

  // The pan/tilt window's "ON" and "OFF".
  void enable(const FixtureSelection& selection);
  void disable(const FixtureSelection& selection);
  // "Split effect": the i-th selected pan/tilt fixture gets the phase modifier i x step.
  void splitPhases(const FixtureSelection& selection, std::int32_t step);

 private:
  using PairEdit = std::function<void(LuGenerator& p, LuGenerator& t, const LuClubDevice& fixture, int index)>;
  enum class PairsReached { AllPanTilt, Recorded };
  // index counts every selected pan/tilt fixture, also those skipped for lack of statuses.
  void forEachPair(const FixtureSelection& selection, const PairEdit& edit,
                   PairsReached reached = PairsReached::AllPanTilt);
  void forEachAxis(const FixtureSelection& selection, GenAxis axis,
                   const std::function<void(LuGenerator& changed, LuGenerator& other)>& edit);

  LuDmxSpace& space_;
};

// The default step of "Split effect" for n fixtures, and the count an entry stands for.
std::int32_t splitDefaultStep(std::int32_t fixtures);
std::int32_t splitFixtureCount(std::int32_t entry);
// How many selected fixtures have pan/tilt.
std::int32_t panTiltFixtureCount(const FixtureSelection& selection);
