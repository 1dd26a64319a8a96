/*
 * Carries out the cue editor's commands on the live cue while holding the DMX space's lock. rows_
 * keep, for each slot, its speed offset from the cue's speed, so that when the cue speed changes
 * each unlocked slot becomes cue speed plus offset, clamped. selected_ is the index of the stored
 * cue shown as chosen, and isNew_ marks a live cue that has no stored counterpart, which makes
 * save ask for a name. Writing the cue file through writeCues happens after the lock has been
 * released.
 */
#include "playback/cueeditor/CueEditor.h"

#include <algorithm>
#include <utility>

#include "playback/cueeditor/CueEditorTexts.h"
#include "playback/cueeditor/CueListPicker.h"
#include "playback/engine/BarMappings.h"
#include "playback/engine/CueHooks.h"
#include "playback/engine/CueRecall.h"

namespace {

std::int32_t clampSpeed(std::int32_t speed) { return std::clamp(speed, -100, 100); }

// A speed read from a file may be anything; the offset is taken within the bar's range.
std::int32_t relativeOf(const LuSeqEngine& engine, const LuCue& live) {
  // Example: engine speed 150 counts as 100 and cue speed -20 stays -20, so the offset is 120;
  // onCueSpeedChanged clamps the sum again.
  return clampSpeed(engine.speed) - clampSpeed(live.speed);
}

}  // namespace

LuCueEditor::LuCueEditor(LuDmxSpace& space, LuSeque& store, std::filesystem::path cueFile)
    : space_(space), shared_(&*space.lock()), store_(store), cueFile_(std::move(cueFile)) {
  for (std::size_t k = 0; k < kCueSlots; ++k) rows_[k].slot = k;
  relateAll(space_.lock()->liveCue);
  // The hook captures this and is cleared again in the destructor.
  OnCueSpeedChanged = [this](LuCue& cue, std::int32_t speed) { onCueSpeedChanged(cue, speed); };
}

LuCueEditor::~LuCueEditor() {
  // Clearing the hook first means it can no longer reach an editor that is being destroyed.
  OnCueSpeedChanged = nullptr;
  store_.SortCues();
}

// Fires inside LuCue::SetSpeed. Whoever changes the live cue's speed holds the lock already, so
// this works on the shared state directly; locking again would deadlock. The hook does not say
// which cue fired, and only the live cue has just taken this speed.
void LuCueEditor::onCueSpeedChanged(LuCue& cue, std::int32_t speed) {
  LuCue& live = shared_->liveCue;
  if (&cue != &live) return;
  for (std::size_t k = 0; k < kCueSlots; ++k)
    if (!shared_->zoneLocks[k]) live.engines[k].speed = clampSpeed(rows_[k].relativeSpeed + speed);
}

CueEditorView LuCueEditor::view() {
  const auto state = space_.lock();
  return viewOf(*state);
}

void LuCueEditor::show() {
  const auto state = space_.lock();
  // Slots are emptied first so that followEngines and the view see the cleaned slots.
  emptyRemovedSlots(state->liveCue);
  followEngines(*state);
  selectLiveCue(state->liveCue);
}

void LuCueEditor::close() { store_.SortCues(); }

CueEditorView LuCueEditor::refresh() {
  const auto state = space_.lock();
  selectLiveCue(state->liveCue);
  followEngines(*state);
  return viewOf(*state);
}

CueEditorView LuCueEditor::viewOf(const DmxSpaceState& state) const {
  const LuCue& live = state.liveCue;
  CueEditorView view;
  view.cueNames = LuCueListPicker::names(store_);
  for (const auto& sequence : store_.sequences) view.sequenceNames.push_back(sequence->name);
  view.selectedIndex = selected_;
  view.name = live.name;
  view.speed = live.speed;
  view.genSpeedBar = genSpeedBarOfFactor(live.genSpeed);
  view.genAmplitudeBar = genAmplitudeBarOf(live.genAmplitude);
  view.isNew = isNew_;
  for (std::size_t k = 0; k < kCueSlots; ++k) view.rows[k] = viewOfRow(rows_[k], live.engines[k], store_);
  return view;
}

CueEditOutcome LuCueEditor::recall(std::size_t cueIndex, bool keepIntensity) {
  // An index out of range changes nothing and returns the default outcome.
  if (cueIndex >= store_.cues.size()) return {};
  const auto state = space_.lock();
  recallInto(*state, cueIndex, keepIntensity);
  return {true, std::nullopt};
}

// Unlike the panel's recall, every slot starts again from its first scene.
void LuCueEditor::recallInto(DmxSpaceState& state, std::size_t cueIndex, bool keepIntensity) {
  LuCue& live = state.liveCue;
  // The play state is saved before Stop and restored afterwards: a paused cue is played and then
  // paused again.
  const std::uint8_t playState = live.playState;
  live.Stop();
  RecallCue(live, store_.cues[cueIndex], state.zoneLocks, keepIntensity);
  if (playState != LuCue::kStopped) live.Play();
  if (playState == LuCue::kPaused) live.Pause();
  for (std::size_t k = 0; k < kCueSlots; ++k)
    if (!state.zoneLocks[k]) rows_[k].relativeSpeed = relativeOf(live.engines[k], live);
  selected_ = cueIndex;
  isNew_ = false;
}

CueEditOutcome LuCueEditor::newCue() {
  const auto state = space_.lock();
  LuCue& live = state->liveCue;
  // The empty cue is assigned subject to the zone locks, and its overrides are bound again
  // afterwards.
  live.Assign(LuCue{}, state->zoneLocks);
  live.BindOverrides();
  relateAll(live);
  selectLiveCue(live);
  isNew_ = true;
  return {true, std::nullopt};
}

std::variant<NameRequest, CueEditOutcome> LuCueEditor::save() {
  {
    const auto state = space_.lock();
    LuCue& live = state->liveCue;
    // Saving into any other stored cue would give two cues the live cue's number.
    if (isNew_ || live.number == 0 || !StoreLiveCue(live, store_, live.number, state->zoneLocks))
      return NameRequest{live.name};
  }
  // The block has ended, so the file is written after the lock is released.
  return CueEditOutcome{.message = messageOf(writeCues())};
}

NameRequest LuCueEditor::askSaveAs() { return {space_.lock()->liveCue.name}; }

CueEditOutcome LuCueEditor::saveAs(std::string name) {
  {
    const auto state = space_.lock();
    LuCue& live = state->liveCue;
    live.name = std::move(name);
    // The live cue becomes the stored one, so a later Save finds it.
    live.number = store_.AddCue(live).number;
    // The new cue becomes the selection as the last stored cue.
    selected_ = store_.cues.size() - 1;
    isNew_ = false;
    // The new cue is a whole copy of the live cue, its locked slots included.
    StoreLiveCue(live, store_, live.number, ZoneLocks{});
  }
  return {.message = messageOf(writeCues())};
}

std::optional<NameRequest> LuCueEditor::askRename() {
  if (selected_ >= store_.cues.size()) return std::nullopt;
  return NameRequest{store_.cues[selected_].name};
}

CueEditOutcome LuCueEditor::rename(std::string name, bool keepIntensity) {
  if (selected_ >= store_.cues.size()) return {};
  const auto state = space_.lock();
  LuCue& stored = store_.cues[selected_];
  stored.name = std::move(name);
  // Reloading the cue the operator is editing would throw away the unsaved changes.
  if (stored.number != 0 && stored.number == state->liveCue.number)
    state->liveCue.name = stored.name;
  else
    recallInto(*state, selected_, keepIntensity);
  isNew_ = false;
  return {true, std::nullopt};
}

std::optional<UserMessage> LuCueEditor::askRemove() const {
  if (selected_ >= store_.cues.size()) return std::nullopt;
  return removeCueQuestion();
}

CueEditOutcome LuCueEditor::answerRemove(MessageResult answer, bool keepIntensity) {
  // Any answer other than Yes, or an index out of range, changes nothing.
  if (answer != MessageResult::Yes || selected_ >= store_.cues.size()) return {};
  {
    const auto state = space_.lock();
    LuCue& live = state->liveCue;
    store_.RemoveCue(selected_);
    // Removing the last stored cue leaves an empty new cue, just as newCue does.
    if (store_.cues.empty()) {
      live.Assign(LuCue{}, state->zoneLocks);
      live.BindOverrides();
      relateAll(live);
      selected_ = 0;
      isNew_ = true;
    } else {
      // The neighbour takes over the selection. Example: with 3 cues, removing index 2 leaves 2
      // cues and recalls index 1.
      recallInto(*state, std::min(selected_, store_.cues.size() - 1), keepIntensity);
    }
  }
  return {.panelChanged = true, .message = messageOf(writeCues())};
}

// The lock is held through SetSpeed, so the speed hook can safely use shared_.
void LuCueEditor::setCueSpeed(std::int32_t position) { space_.lock()->liveCue.SetSpeed(position, true); }

void LuCueEditor::setGenSpeedBar(std::int32_t position) {
  space_.lock()->liveCue.SetGenSpeed(genSpeedFactorOfBar(position), true);
}

void LuCueEditor::setGenAmplitudeBar(std::int32_t position) {
  space_.lock()->liveCue.SetGenAmplitude(genAmplitudeOfBar(std::clamp(position, 0, 100)));
}

void LuCueEditor::setActive(std::size_t slot, bool active) {
  if (slot < kCueSlots) space_.lock()->liveCue.engines[slot].active = active;
}

void LuCueEditor::chooseSequence(std::size_t slot, std::size_t sequenceIndex, bool playing) {
  if (slot >= kCueSlots || sequenceIndex >= store_.sequences.size()) return;
  const auto state = space_.lock();
  LuCue& live = state->liveCue;
  LuSeqEngine& engine = live.engines[slot];
  // The engine is replaced as a whole, so its intensity and overrides must be bound again.
  engine = LuSeqEngine(store_.sequences[sequenceIndex]);
  engine.cueIntensity = live.intensity;
  engine.BindOverrides(&live.slotOverridePercent[slot], &live.slotOverride[slot]);
  if (playing) engine.Play();
  // Stopping and then playing restarts the new engine's generators from reset while the cue's
  // generators run.
  if (live.genState == LuCue::kPlaying) {
    engine.GenStop();
    engine.GenPlay();
  }
  rows_[slot].relativeSpeed = relativeOf(engine, live);
}

void LuCueEditor::removeSequence(std::size_t slot) {
  if (slot >= kCueSlots) return;
  const auto state = space_.lock();
  // A null sequence with number 0 empties the slot.
  state->liveCue.PutSequence(slot, nullptr, 0);
  rows_[slot].relativeSpeed = relativeOf(state->liveCue.engines[slot], state->liveCue);
}

void LuCueEditor::setRowSpeed(std::size_t slot, std::int32_t position) {
  if (slot >= kCueSlots) return;
  const auto state = space_.lock();
  LuSeqEngine& engine = state->liveCue.engines[slot];
  engine.speed = clampSpeed(position);
  rows_[slot].relativeSpeed = relativeOf(engine, state->liveCue);
}

void LuCueEditor::setMusic(std::size_t slot, bool music) {
  if (slot < kCueSlots) space_.lock()->liveCue.engines[slot].music = music;
}

void LuCueEditor::setMusicBits(std::size_t slot, std::int32_t bits) {
  // Bit counts that isMusicBitsChoice rejects are ignored.
  if (slot < kCueSlots && isMusicBitsChoice(bits))
    space_.lock()->liveCue.engines[slot].musicBits = static_cast<std::uint32_t>(bits);
}

void LuCueEditor::relateAll(const LuCue& live) {
  for (std::size_t k = 0; k < kCueSlots; ++k) rows_[k].relativeSpeed = relativeOf(live.engines[k], live);
}

// Slot speeds changed elsewhere (the panel's recall or slot popup) become the new offsets.
void LuCueEditor::followEngines(const DmxSpaceState& state) {
  const LuCue& live = state.liveCue;
  for (std::size_t k = 0; k < kCueSlots; ++k) {
    if (state.zoneLocks[k]) continue;
    // The offset is recomputed only when the slot no longer matches. Example: offset 10 and cue
    // speed 20 expect 30; an engine at 50 gets offset 30.
    if (live.engines[k].speed != clampSpeed(rows_[k].relativeSpeed + live.speed))
      rows_[k].relativeSpeed = relativeOf(live.engines[k], live);
  }
}

void LuCueEditor::emptyRemovedSlots(LuCue& live) const {
  for (std::size_t k = 0; k < kCueSlots; ++k) {
    const std::int32_t number = live.engines[k].sequenceNumber;
    // Sequence number 0 marks an empty slot; any other number missing from the store empties its
    // slot.
    if (number != 0 && !store_.FindSequence(number)) live.PutSequence(k, nullptr, 0);
  }
}

void LuCueEditor::selectLiveCue(const LuCue& live) {
  // A live cue with number 0, or one not found in the store, selects index 0.
  const std::ptrdiff_t index = live.number != 0 ? store_.IndexOfCue(live) : -1;
  selected_ = index >= 0 ? static_cast<std::size_t>(index) : 0;
}

Status LuCueEditor::writeCues() { return store_.SaveCues(cueFile_); }
