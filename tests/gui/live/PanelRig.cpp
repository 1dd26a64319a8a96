/*
 * Builds the PanelRig fixture: three sequences of one empty scene each, two cues, ten zone names,
 * a LuPanel with cue 1 on cell 1 and cue 2 on cell 2, and a shown form. Construction and
 * destruction both reset the global cue hook and flash memory.
 */
#include "PanelRig.h"

namespace {

LuSequence named(const char* name) {
  LuSequence sequence;
  sequence.name = name;
  sequence.AddScene(LuScene{});
  return sequence;
}

// OnCueApplied and the flash memory are process-wide, so they are cleared at both ends of each
// test.
void rest() {
  OnCueApplied = nullptr;
  processFlashMemory().fill({});
}

}  // namespace

PanelRig::PanelRig() {
  rest();
  const auto wash = store.AddSequence(named("Wash"));
  const auto chase = store.AddSequence(named("Chase"));
  const auto strobe = store.AddSequence(named("Strobe"));
  LuCue show;
  show.name = "Show";
  show.PutSequence(0, wash, 0);
  show.PutSequence(1, chase, 0);
  store.AddCue(show);
  LuCue dark;
  dark.name = "Dark";
  dark.PutSequence(2, strobe, 0);
  store.AddCue(dark);
  // Only the first ten zone names are filled.
  for (std::size_t zone = 0; zone < 10; ++zone) names[zone] = "Zone " + std::to_string(zone + 1);
  panel = std::make_unique<LuPanel>(store, space, names);
  panel->AssignCue(0, 1);
  panel->AssignCue(1, 2);
  // The blackout callback only increments the counter that tests read.
  form = std::make_unique<TDirectAccessForm>(*panel, store, picker, [this] { ++blackouts; }, nullptr);
  form->show();
}

PanelRig::~PanelRig() {
  // The form was built over *panel, so it is destroyed first; the globals are reset last.
  form.reset();
  panel.reset();
  rest();
}
