/*
 * Builds the fixture: three one-scene sequences, two cues built on the ids those sequences return,
 * and default zone names "Zone 1" onward. The panel is then made over the store, space and names.
 * The process-wide factors, hooks and flash memory are put to rest before and after each test.
 */
#include "PanelFixture.h"

namespace {

LuSequence named(const char* name) {
  LuSequence sequence;
  sequence.name = name;
  sequence.AddScene(LuScene{});
  return sequence;
}

}  // namespace

PanelTest::PanelTest() {
  reset();
  const auto wash = store.AddSequence(named("Wash"));
  const auto chase = store.AddSequence(named("Chase"));
  const auto strobe = store.AddSequence(named("Strobe"));
  LuCue show;
  show.name = "Show";
  show.PutSequence(0, wash, 0);
  show.PutSequence(1, chase, 0);
  show.SetIntensity(0.8);
  store.AddCue(show);
  LuCue dark;
  dark.name = "Dark";
  dark.PutSequence(2, strobe, 0);
  dark.SetIntensity(0.3);
  store.AddCue(dark);
  for (std::size_t zone = 0; zone < kZones; ++zone) names[zone] = "Zone " + std::to_string(zone + 1);
  panel = std::make_unique<LuPanel>(store, space, names);
}

PanelTest::~PanelTest() {
  panel.reset();
  reset();
}

void PanelTest::reset() {
  setSharedGenAmplitude(1.0);
  setSharedGenSpeed(1.0);
  OnCueSpeedChanged = nullptr;
  OnCueApplied = nullptr;
  processFlashMemory().fill({});
}
