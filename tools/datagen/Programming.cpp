/*
 * Records lighting sequences the way an operator would at the console. A Programmer keeps one DMX
 * space in edit mode and drives the manual controls on the selected fixtures: faders, colour
 * mixer, wheel palettes, shutter, hold buttons, pan/tilt pad and generator editor. Whatever these
 * controls set is recorded into the scene being edited. program starts an empty edit sequence,
 * addScene appends a scene and makes it the edited one, and set applies one entry's functions in a
 * fixed order. Every input mismatch is reported through failAt with the JSON path of the offending
 * field.
 */
#include "datagen/Programming.h"

#include <algorithm>
#include <array>

#include "datagen/Sources.h"
#include "playback/engine/DmxSpace.h"
#include "playback/manual/GeneratorEditor.h"
#include "playback/manual/ManualColorMixer.h"
#include "playback/manual/ManualFunctions.h"
#include "playback/manual/ManualHoldButton.h"
#include "playback/manual/ManualLight.h"
#include "playback/manual/ManualPalette.h"
#include "playback/manual/ManualPanTilt.h"

namespace {

// Every fader function a type can have, so "levels" can name any of them by its caption.
std::vector<DimmerFunction> namedFunctions() {
  // Order matters. setLevels takes, per fixture, the first function in this list whose fader name
  // matches, so an earlier entry wins when two functions of one type share a caption.
  std::vector<DimmerFunction> functions{intensityFunction(), strobeFunction()};
  for (int i = 1; i <= 4; ++i) functions.push_back(opticFunction(i));
  for (int i = 1; i <= 3; ++i) functions.push_back(mixerFunction(i));
  for (int i = 1; i <= 2; ++i) functions.push_back(panTiltControlFunction(i));
  for (const Wheel wheel : {Wheel::Colour, Wheel::Gobo1, Wheel::Gobo2, Wheel::Effect1, Wheel::Effect2})
    for (const WheelPart part : {WheelPart::Wheel, WheelPart::Control1, WheelPart::Control2})
      functions.push_back(wheelFunction(wheel, part));
  // One entry for every possible dimmer list index. setLevels skips any entry whose picker returns
  // null for a type, so listing functions a type lacks is harmless.
  for (std::size_t i = 0; i < LuDimmers::maxEntries; ++i) functions.push_back(dimmerListFunction(i));
  return functions;
}

template <class T>
T valueAt(const Json& json, const std::string& where) {
  // The value is default-constructed first and then filled by fromJson, which reports a bad value
  // at where. T must therefore be default-constructible.
  T value{};
  fromJson(json, value, where);
  return value;
}

class Programmer {
 public:
  Programmer(const Rig& rig, const LuGenList& figures) : rig_(rig), figures_(figures) {}

  LuSequence program(const Json& source, const std::string& where);

 private:
  void addScene(const Json& source, const std::string& where);
  void set(const Json& source, const std::string& where);
  void setLevels(const FixtureSelection& fixtures, const Json& levels, const std::string& where);
  void chooseSlot(const FixtureSelection& fixtures, Wheel wheel, const Json& slot, const std::string& where);
  void setFigure(const FixtureSelection& fixtures, const Json& figure, const std::string& where);
  // The generator editor works only on fixtures whose pan and tilt the scene already sets.
  void requirePanTiltSet(const FixtureSelection& fixtures, const std::string& where);

  const Rig& rig_;
  const LuGenList& figures_;
  // Built once per Programmer and reused for every sequence and scene it records.
  const std::vector<DimmerFunction> functions_ = namedFunctions();
  // The single space that every control writes into. Its editSequence and editScene steer where
  // each recorded value lands.
  LuDmxSpace space_;
};

LuSequence Programmer::program(const Json& source, const std::string& where) {
  SourceObject fields(source, where);
  LuSequence sequence;
  fields.required("name", sequence.name);
  fields.optional("fade", sequence.fade);
  const Json* scenes = fields.find("scenes");
  // finish comes after every find and optional call, because it rejects any key that was not asked
  // for.
  fields.finish();
  // A missing, non-list or empty scene list fails, so a recorded sequence always has at least one
  // scene.
  if (!scenes || !scenes->is_array() || scenes->empty()) failAt(fields.at("scenes"), "expected a list of scenes");
  if (scenes->size() > LuSequence::kMaxScenes) failAt(fields.at("scenes"), "more than 1024 scenes");
  {
    // The lock ends with this block, before addScene and the controls take it again.
    auto state = space_.lock();
    state->editMode = true;
    // A fresh edit sequence for every call, so scenes recorded for the previous sequence do not
    // carry over.
    state->editSequence = std::make_shared<LuSequence>();
  }
  for (std::size_t i = 0; i < scenes->size(); ++i)
    addScene((*scenes)[i], fields.at("scenes") + "[" + std::to_string(i) + "]");
  // The recording starts from a default sequence, so the name and fade read from the source are
  // copied onto it afterwards.
  LuSequence recorded = *space_.lock()->editSequence;
  recorded.name = sequence.name;
  recorded.fade = sequence.fade;
  return recorded;
}

void Programmer::addScene(const Json& source, const std::string& where) {
  SourceObject fields(source, where);
  std::uint32_t time = LuScene::kDefaultTime;
  fields.optional("time", time);
  const Json* entries = fields.find("set");
  fields.finish();
  // A time of zero is rejected. A time left out keeps LuScene::kDefaultTime.
  if (time < 1) failAt(fields.at("time"), "expected at least 1 tick");
  {
    auto state = space_.lock();
    LuSequence& sequence = *state->editSequence;
    // The first scene starts empty and each later scene copies the one before it. For example, a
    // second scene that only sets "rgb" keeps the first scene's pan and tilt.
    sequence.AddScene(sequence.scenes.empty() ? LuScene{} : sequence.scenes.back());
    sequence.scenes.back().time = time;
    // Points the edit at the new last scene. The controls record into it, and requirePanTiltSet
    // reads it through EditedScene.
    state->editScene = static_cast<int>(sequence.scenes.size() - 1);
  }
  // A scene without "set" is still added: a copy of the previous scene with its own time.
  if (!entries) return;
  if (!entries->is_array()) failAt(fields.at("set"), "expected a list");
  for (std::size_t i = 0; i < entries->size(); ++i)
    set((*entries)[i], fields.at("set") + "[" + std::to_string(i) + "]");
}

// The functions are set in a fixed order, whatever the order of the keys: the figure needs the
// position before it.
void Programmer::set(const Json& source, const std::string& where) {
  SourceObject fields(source, where);
  const Json* names = fields.find("fixtures");
  const Json* levels = fields.find("levels");
  const Json* rgb = fields.find("rgb");
  const Json* colour = fields.find("colour");
  const Json* gobo = fields.find("gobo");
  const Json* effect = fields.find("effect");
  const Json* shutter = fields.find("shutter");
  const Json* lamp = fields.find("lamp");
  const Json* panTilt = fields.find("panTilt");
  const Json* figure = fields.find("figure");
  const Json* split = fields.find("split");
  fields.finish();
  if (!names) failAt(fields.at("fixtures"), "missing");
  // Resolves fixture and group names into a selection without duplicates. It throws when a name is
  // unknown or the selection is empty.
  const FixtureSelection fixtures = rig_.select(*names, fields.at("fixtures"));
  // A function is rejected only when no fixture in the selection supports it, so mixed selections
  // pass.
  const auto anyFixture = [&](auto has) {
    return std::any_of(fixtures.begin(), fixtures.end(), [&](const auto& fixture) { return has(*fixture); });
  };

  if (levels) setLevels(fixtures, *levels, fields.at("levels"));
  if (rgb) {
    // Three values, each read as an 8-bit byte, in red, green, blue order as passed to
    // chooseColour.
    const auto value = valueAt<std::array<std::uint8_t, 3>>(*rgb, fields.at("rgb"));
    if (!anyFixture([](const LuClubDevice& f) { return f.type->colour2.active; }))
      failAt(fields.at("rgb"), "no fixture here mixes colours");
    // Each control is built for this entry alone and given the selection with update before it
    // acts.
    LuColorMixerControl mixer(space_);
    mixer.update(fixtures);
    mixer.chooseColour({value[0], value[1], value[2]});
  }
  if (colour) chooseSlot(fixtures, Wheel::Colour, *colour, fields.at("colour"));
  if (gobo) chooseSlot(fixtures, Wheel::Gobo1, *gobo, fields.at("gobo"));
  if (effect) chooseSlot(fixtures, Wheel::Effect1, *effect, fields.at("effect"));
  if (shutter) {
    const auto state = valueAt<std::string>(*shutter, fields.at("shutter"));
    if (state != "open" && state != "closed") failAt(fields.at("shutter"), "expected \"open\" or \"closed\"");
    if (!anyFixture([](const LuClubDevice& f) { return f.type->shutter.active; }))
      failAt(fields.at("shutter"), "no fixture here has a shutter");
    LuLightControl light(space_);
    light.update(fixtures);
    light.shutter(state == "open");
  }
  if (lamp) {
    const auto state = valueAt<std::string>(*lamp, fields.at("lamp"));
    if (state != "on" && state != "off") failAt(fields.at("lamp"), "expected \"on\" or \"off\"");
    // "on" and "off" pick different value lists. The check below needs at least one fixture whose
    // type has the chosen list.
    const ValueListFunction list = state == "on" ? lampOnList() : lampOffList();
    if (!anyHasList(fixtures, list)) failAt(fields.at("lamp"), "no fixture here has that lamp list");
    // Held down for the recording only: releasing it would take the channels out of the scenes.
    LuHoldButton(space_, list).press(fixtures);
  }
  // Pan and tilt are set before the figure and the split, since both check through
  // requirePanTiltSet that the edited scene already holds these channels.
  if (panTilt) {
    // Pan first, then tilt, each read as a 16-bit value.
    const auto position = valueAt<std::array<std::uint16_t, 2>>(*panTilt, fields.at("panTilt"));
    if (!anyFixture([](const LuClubDevice& f) { return panTiltChannelsOf(f).has_value(); }))
      failAt(fields.at("panTilt"), "no fixture here has pan and tilt");
    LuPanTiltControl pad(space_);
    pad.update(fixtures);
    pad.moveTo(position[0], position[1]);
  }
  if (figure) setFigure(fixtures, *figure, fields.at("figure"));
  if (split) {
    // The phase split is given in whole degrees, 0 to 359. Like a figure, it needs pan and tilt
    // already set in the scene.
    const auto step = valueAt<std::int32_t>(*split, fields.at("split"));
    if (step < 0 || step > 359) failAt(fields.at("split"), "expected 0 to 359 degrees");
    requirePanTiltSet(fixtures, fields.at("split"));
    LuGeneratorEditor(space_).splitPhases(fixtures, step);
  }
}

// Each key is a fader caption and each value 0 to 255. The function is looked up per fixture
// because types differ. For every fixture with a matching function, the value goes to that
// function's channel in the space via SetManual. The key fails only if no fixture received it.
void Programmer::setLevels(const FixtureSelection& fixtures, const Json& levels, const std::string& where) {
  if (!levels.is_object()) failAt(where, "expected an object of function names and values");
  for (const auto& level : levels.items()) {
    const std::string& name = level.key();
    const std::string at = where + "." + name;
    const auto value = valueAt<std::uint8_t>(level.value(), at);
    bool found = false;
    // The lock is held for one key at a time and released at the end of each pass of the outer
    // loop.
    auto state = space_.lock();
    for (const auto& fixture : fixtures) {
      const auto function = std::find_if(functions_.begin(), functions_.end(), [&](const DimmerFunction& pick) {
        const LuDimmer* dimmer = pick(*fixture->type);
        return dimmer && dimmer->name == name;
      });
      if (function == functions_.end()) continue;
      // When spaceChannel yields no channel, the fixture is skipped and does not count toward
      // found.
      if (const auto channel = spaceChannel(*fixture, (*function)(*fixture->type)->channel)) {
        state->SetManual(*channel, value);
        found = true;
      }
    }
    if (!found) failAt(at, "no fixture here has a function named \"" + name + "\"");
  }
}

// Matches the slot by name on each fixture's own wheel of this kind. Fixtures whose wheel is
// inactive or lacks the name are skipped. The entry fails only if no fixture matched.
void Programmer::chooseSlot(const FixtureSelection& fixtures, Wheel wheel, const Json& slot, const std::string& where) {
  const auto name = valueAt<std::string>(slot, where);
  bool found = false;
  for (const auto& fixture : fixtures) {
    const LuGobo& gobo = wheelOf(*fixture->type, wheel);
    const auto match =
        std::find_if(gobo.slots.begin(), gobo.slots.end(), [&](const LuIcon& icon) { return icon.name == name; });
    if (!gobo.wheel.active || match == gobo.slots.end()) continue;
    // Each fixture's own wheel: types place the same colour in different slots.
    LuPaletteControl palette(space_, wheel);
    palette.update({fixture});
    // The palette button index is the slot's position, so a match in the third slot clicks 2.
    palette.click(static_cast<std::size_t>(match - gobo.slots.begin()));
    found = true;
  }
  if (!found) failAt(where, "no fixture here has a wheel slot named \"" + name + "\"");
}

void Programmer::setFigure(const FixtureSelection& fixtures, const Json& figure, const std::string& where) {
  // Checked before the false case too, so even disabling a figure needs pan and tilt set in the
  // scene.
  requirePanTiltSet(fixtures, where);
  LuGeneratorEditor editor(space_);
  // Only false disables. true is not a string, so valueAt rejects it below.
  if (figure.is_boolean() && !figure.get<bool>()) {
    editor.disable(fixtures);
    return;
  }
  const auto name = valueAt<std::string>(figure, where);
  const auto preset = std::find_if(figures_.presets.begin(), figures_.presets.end(),
                                   [&](const LuPanTiltGen& candidate) { return candidate.name == name; });
  if (preset == figures_.presets.end()) failAt(where, "no figure named \"" + name + "\"");
  editor.applyPreset(fixtures, *preset);
}

// Passes when at least one selected fixture has both its pan and tilt channels in the edited
// scene. A fixture without pan/tilt channels, or no edited scene, counts as not set.
void Programmer::requirePanTiltSet(const FixtureSelection& fixtures, const std::string& where) {
  auto state = space_.lock();
  const LuScene* scene = state->EditedScene();
  const bool set = std::any_of(fixtures.begin(), fixtures.end(), [&](const auto& fixture) {
    const auto channels = panTiltChannelsOf(*fixture);
    return channels && scene && scene->HasChannel(channels->pan) && scene->HasChannel(channels->tilt);
  });
  if (!set) failAt(where, "set \"panTilt\" of these fixtures first");
}

}  // namespace

// Names must be unique before anything is recorded. One Programmer serves all sequences, and each
// sequence is numbered 1, 2, ... by its position in the list.
std::vector<LuSequence> programSequences(const Json& source, const Rig& rig, const LuGenList& figures) {
  SourceObject top(source, "");
  const Json* list = top.find("sequences");
  top.finish();
  if (!list || !list->is_array()) failAt(top.at("sequences"), "expected a list of sequences");
  requireUniqueNames(*list, top.at("sequences"));
  Programmer programmer(rig, figures);
  std::vector<LuSequence> sequences;
  for (std::size_t i = 0; i < list->size(); ++i) {
    sequences.push_back(programmer.program((*list)[i], top.at("sequences") + "[" + std::to_string(i) + "]"));
    sequences.back().number = static_cast<std::int32_t>(i + 1);
  }
  return sequences;
}

Json sequencesDocument(const std::vector<LuSequence>& sequences) {
  // nextSequenceNumber is written as the count of sequences, which equals the last number
  // programSequences assigned.
  return Json{{"kind", "sequences"}, {"nextSequenceNumber", sequences.size()}, {"sequences", toJson(sequences)}};
}
