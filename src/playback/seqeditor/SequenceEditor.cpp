/*
 * Runs the sequence editor's commands against the working sequence kept in the DMX space's shared
 * state and against the sequence store. Each command takes the space's lock, and editing commands
 * pass through CanEdit, which needs the editor open and the preview stopped. open binds the
 * preview engine's intensity override to two members and starts a fresh one-scene sequence; close
 * unbinds it and resumes the live cue. Saves copy the store into a SequencesFile under the lock
 * and write that file once the lock is released.
 */
#include "playback/seqeditor/SequenceEditor.h"

#include <algorithm>
#include <utility>

#include "common/FileBytes.h"
#include "common/FileMessages.h"
#include "playback/generators/SharedGenFactors.h"

namespace {

bool hasRoom(const LuSequence& sequence) { return sequence.SceneCount() < LuSequence::kMaxScenes; }

// Negative editScene values count as scene 0.
std::size_t indexOf(int editScene) { return static_cast<std::size_t>(std::max(editScene, 0)); }

}  // namespace

LuSequenceEditor::LuSequenceEditor(LuDmxSpace& space, LuSeque& store, std::filesystem::path sequencesFile)
    : space_(space), store_(store), sequencesFile_(std::move(sequencesFile)) {}

LuSequenceEditor::~LuSequenceEditor() {
  // The override pointers point into this object, so they are cleared before it goes away, but
  // only if the engine still holds this editor's pair.
  auto state = space_.lock();
  if (state->editEngine.IsBoundTo(&previewPercent_, &previewOverride_))
    state->editEngine.BindOverrides(nullptr, nullptr);
}

void LuSequenceEditor::open() {
  if (open_) return;
  auto state = space_.lock();
  previewPercent_ = 100;
  previewOverride_ = false;
  // The list selection starts on the first stored sequence, or on none when the store is empty.
  selectedRow_ = store_.sequences.empty() ? std::nullopt : std::optional<std::size_t>(0);
  state->editMode = true;
  StartNewSequence(*state);
  isNew_ = true;
  StopPreview(*state);
  // The live cue stops while editing, and its generator speed and amplitude go back to 1.
  state->liveCue.Stop();
  state->liveCue.SetGenSpeed(1.0, true);
  state->liveCue.SetGenAmplitude(1.0);
  state->editEngine.BindOverrides(&previewPercent_, &previewOverride_);
  setSharedGenSpeed(1.0);
  open_ = true;
}

void LuSequenceEditor::close() {
  if (!open_) return;
  auto state = space_.lock();
  StopPreview(*state);
  state->editMode = false;
  // Leaving edit mode resumes the live cue; the store is sorted only here, on close.
  state->liveCue.Play();
  state->editEngine.BindOverrides(nullptr, nullptr);
  store_.SortSequences();
  selectedRow_.reset();
  copyMode_ = false;
  open_ = false;
}

SequenceEditorView LuSequenceEditor::view() {
  auto state = space_.lock();
  const LuSequence& working = *state->editSequence;
  // The copy range is clipped to the current scene count, and its ends and the scene number are
  // shown 1-based.
  const SceneCopyRange range = copyRange_.Within(working.SceneCount());
  SequenceEditorView shown{.rows = sequenceRows(store_),
                           .selectedRow = selectedRow_,
                           .name = working.name,
                           .isNew = isNew_,
                           .smoothChange = working.fade,
                           .sceneNumber = indexOf(state->editScene) + 1,
                           .sceneCount = working.SceneCount(),
                           .time = std::nullopt,
                           .globalTime = globalTime_,
                           .copyMode = copyMode_,
                           .copyFrom = range.from + 1,
                           .copyTo = range.to + 1,
                           .clipboardScenes = clipboard_.size(),
                           .previewRunning = PreviewRuns(*state),
                           .previewPaused = state->editEngine.paused,
                           .editingEnabled = !PreviewRuns(*state)};
  // time stays empty when there is no edited scene.
  if (const LuScene* scene = state->EditedScene()) shown.time = sceneTimeText(scene->time);
  return shown;
}

std::vector<SceneChannelValue> LuSequenceEditor::sceneProperties() {
  auto state = space_.lock();
  std::vector<SceneChannelValue> rows;
  if (const LuScene* scene = state->EditedScene())
    for (const auto& [channel, status] : scene->statuses) rows.push_back({channel, status.value});
  return rows;
}

void LuSequenceEditor::selectRow(std::size_t row) {
  auto state = space_.lock();
  if (!CanEdit(*state) || row >= store_.sequences.size()) return;
  state->editScene = 0;
  // Assign fills the working sequence from the stored one; editing restarts at scene 0 and the
  // sequence no longer counts as new.
  state->editSequence->Assign(*store_.SequenceAt(row));
  selectedRow_ = row;
  isNew_ = false;
}

void LuSequenceEditor::newSequence() {
  auto state = space_.lock();
  if (!CanEdit(*state)) return;
  StartNewSequence(*state);
  isNew_ = true;
}

SaveOutcome LuSequenceEditor::save() {
  SequencesFile file;
  {
    auto state = space_.lock();
    const LuSequence& working = *state->editSequence;
    // A new sequence, or one whose number matches no stored sequence, is not saved; the outcome
    // asks for a name instead, as Save as would.
    const std::optional<std::size_t> stored = isNew_ ? std::nullopt : StoredIndexOf(working.number);
    if (!stored) return {NameRequest{working.name}, std::nullopt};
    store_.SequenceAt(*stored)->Assign(working);
    selectedRow_ = stored;
    file = StoredFile();
  }
  return {std::nullopt, messageOf(WriteFile(file))};
}

NameRequest LuSequenceEditor::saveAsRequest() { return {space_.lock()->editSequence->name}; }

Status LuSequenceEditor::saveAs(std::string name) {
  SequencesFile file;
  {
    auto state = space_.lock();
    LuSequence& working = *state->editSequence;
    working.name = std::move(name);
    // The working copy becomes the stored one: a later "Save" must find it by its number.
    working.number = store_.AddSequence(working)->number;
    // The selection moves to the last row, where the added sequence is taken to be.
    selectedRow_ = store_.sequences.size() - 1;
    isNew_ = false;
    file = StoredFile();
  }
  return WriteFile(file);
}

std::optional<NameRequest> LuSequenceEditor::renameRequest() const {
  if (!selectedRow_ || *selectedRow_ >= store_.sequences.size()) return std::nullopt;
  return NameRequest{store_.SequenceAt(*selectedRow_)->name};
}

void LuSequenceEditor::rename(std::string name) {
  // Renaming needs a selection inside the store; the working copy takes the new name only when it
  // is that same stored sequence.
  if (!renameRequest()) return;
  auto state = space_.lock();
  LuSequence& stored = *store_.SequenceAt(*selectedRow_);
  stored.name = std::move(name);
  LuSequence& working = *state->editSequence;
  if (!isNew_ && working.number == stored.number) working.name = stored.name;
}

std::optional<UserMessage> LuSequenceEditor::askRemove() const {
  if (!renameRequest()) return std::nullopt;
  return UserMessage{
      MessageKind::Confirmation, {{"Do you really want to remove sequence?", true}}, ButtonYes | ButtonNo};
}

Status LuSequenceEditor::answerRemove(MessageResult answer) {
  // Any answer but Yes, or no valid selection, leaves the store alone and returns an empty Status.
  if (answer != MessageResult::Yes || !askRemove()) return {};
  SequencesFile file;
  {
    auto state = space_.lock();
    if (!CanEdit(*state)) return {};
    store_.RemoveSequenceAt(*selectedRow_);
    if (store_.sequences.empty()) {
      selectedRow_.reset();
      StartNewSequence(*state);
      isNew_ = true;
    } else {
      // The selection is clamped, so removing the last of five rows (index 4) selects index 3.
      selectedRow_ = std::min(*selectedRow_, store_.sequences.size() - 1);
      // What was removed stays on screen, but only "Save as" may store it again.
      if (!StoredIndexOf(state->editSequence->number)) isNew_ = true;
    }
    file = StoredFile();
  }
  return WriteFile(file);
}

void LuSequenceEditor::previousScene() {
  auto state = space_.lock();
  const std::size_t count = state->editSequence->SceneCount();
  if (!CanEdit(*state) || count == 0) return;
  // The index is clamped to the last scene before stepping, and stepping wraps: back from scene 0
  // goes to the last scene.
  const std::size_t current = std::min(indexOf(state->editScene), count - 1);
  state->editScene = static_cast<int>(current == 0 ? count - 1 : current - 1);
}

void LuSequenceEditor::nextScene() {
  auto state = space_.lock();
  const std::size_t count = state->editSequence->SceneCount();
  if (!CanEdit(*state) || count == 0) return;
  const std::size_t current = std::min(indexOf(state->editScene), count - 1);
  // Forward from the last scene wraps to scene 0.
  state->editScene = static_cast<int>(current + 1 >= count ? 0 : current + 1);
}

void LuSequenceEditor::addScene() { AddOrInsert(false); }

void LuSequenceEditor::insertScene() { AddOrInsert(true); }

void LuSequenceEditor::AddOrInsert(bool insert) {
  auto state = space_.lock();
  if (!CanEdit(*state)) return;
  LuSequence& working = *state->editSequence;
  if (!hasRoom(working)) return;
  const LuScene* current = state->EditedScene();
  // The new scene copies the edited scene, or is blank when there is none.
  const LuScene scene = current ? *current : LuScene{};
  // Insert puts the copy at the current index, leaving editScene unchanged; add appends it and
  // moves editScene to the new last scene.
  if (insert && current) {
    working.InsertScene(scene, indexOf(state->editScene));
  } else {
    working.AddScene(scene);
    state->editScene = static_cast<int>(working.SceneCount() - 1);
  }
}

void LuSequenceEditor::removeScene() {
  auto state = space_.lock();
  LuSequence& working = *state->editSequence;
  // The last remaining scene cannot be removed; afterwards the index is clamped, so removing the
  // final scene moves to the new last one.
  if (!CanEdit(*state) || working.SceneCount() <= 1 || !state->EditedScene()) return;
  working.RemoveScene(indexOf(state->editScene));
  state->editScene = std::min(state->editScene, static_cast<int>(working.SceneCount() - 1));
}

void LuSequenceEditor::timeUp(SceneTimeUnit unit) {
  auto state = space_.lock();
  if (const LuScene* scene = state->EditedScene()) SetSceneTime(*state, sceneTimeUp(scene->time, unit));
}

void LuSequenceEditor::timeDown(SceneTimeUnit unit) {
  auto state = space_.lock();
  if (const LuScene* scene = state->EditedScene()) SetSceneTime(*state, sceneTimeDown(scene->time, unit));
}

void LuSequenceEditor::SetSceneTime(DmxSpaceState& state, std::optional<std::uint32_t> time) {
  // An empty step result, past 60000 or down to 0, changes nothing.
  if (!time || !CanEdit(state)) return;
  // With global time on, the stepped value becomes the time of every scene.
  if (globalTime_)
    state.editSequence->SetAllTimes(*time);
  else
    state.EditedScene()->time = *time;
}

void LuSequenceEditor::setGlobalTime(bool on) {
  auto state = space_.lock();
  if (!CanEdit(*state)) return;
  // Turning global time on sets every scene to the edited scene's time at once.
  if (on && !globalTime_)
    if (const LuScene* scene = state->EditedScene()) state->editSequence->SetAllTimes(scene->time);
  globalTime_ = on;
}

void LuSequenceEditor::setSmoothChange(bool on) {
  auto state = space_.lock();
  if (CanEdit(*state)) state->editSequence->fade = on;
}

void LuSequenceEditor::setCopyMode(bool on) {
  auto state = space_.lock();
  // Entering copy mode sets the range from scene 0 to the edited scene.
  if (on && !copyMode_) copyRange_ = {0, indexOf(state->editScene)};
  copyMode_ = on;
}

void LuSequenceEditor::copyFromUp() { copyRange_.FromUp(space_.lock()->editSequence->SceneCount()); }

void LuSequenceEditor::copyFromDown() { copyRange_.FromDown(); }

void LuSequenceEditor::copyToUp() { copyRange_.ToUp(space_.lock()->editSequence->SceneCount()); }

void LuSequenceEditor::copyToDown() { copyRange_.ToDown(); }

void LuSequenceEditor::copyScenes() {
  auto state = space_.lock();
  const LuSequence& working = *state->editSequence;
  // An empty sequence copies one blank scene.
  if (working.SceneCount() == 0) {
    clipboard_.assign(1, LuScene{});
    return;
  }
  const SceneCopyRange range = copyRange_.Within(working.SceneCount());
  // The clipped range is inclusive: from 1 to 3 copies scenes 1, 2 and 3, counted 0-based.
  clipboard_.assign(working.scenes.begin() + static_cast<std::ptrdiff_t>(range.from),
                    working.scenes.begin() + static_cast<std::ptrdiff_t>(range.to) + 1);
}

void LuSequenceEditor::paste() {
  auto state = space_.lock();
  if (!CanEdit(*state) || clipboard_.empty()) return;
  LuSequence& working = *state->editSequence;
  const std::size_t count = working.SceneCount();
  // Pasting starts right after the edited scene, or at 0 in an empty sequence; each pasted scene
  // goes after the previous one and becomes the edited scene, so two scenes pasted at index 3 land
  // at 4 and 5.
  std::size_t next = count == 0 ? 0 : std::min(indexOf(state->editScene), count - 1) + 1;
  for (const LuScene& scene : clipboard_) {
    // A full sequence stops the paste part way and keeps the scenes already inserted.
    if (!hasRoom(working)) return;
    working.InsertScene(scene, next);
    state->editScene = static_cast<int>(next++);
  }
}

void LuSequenceEditor::start() {
  auto state = space_.lock();
  if (open_) StartPreview(*state);
}

void LuSequenceEditor::pause(bool pressed) {
  auto state = space_.lock();
  // Releasing the pause resumes the preview only if the engine still counts as running.
  if (pressed)
    state->editEngine.Pause();
  else if (PreviewRuns(*state))
    StartPreview(*state);
}

void LuSequenceEditor::stop() {
  auto state = space_.lock();
  StopPreview(*state);
}

void LuSequenceEditor::StartNewSequence(DmxSpaceState& state) {
  LuSequence fresh;
  fresh.AddScene(LuScene{});
  state.editSequence->Assign(fresh);
  state.editScene = 0;
}

void LuSequenceEditor::StartPreview(DmxSpaceState& state) {
  state.editEngine.Play();
  state.editEngine.GenPlay();
}

void LuSequenceEditor::StopPreview(DmxSpaceState& state) {
  state.editEngine.Stop();
  // Stopping also resets editScene to 0.
  state.editScene = 0;
}

std::optional<std::size_t> LuSequenceEditor::StoredIndexOf(std::int32_t number) const {
  // Number 0 is treated as never stored.
  if (number == 0) return std::nullopt;
  const auto& stored = store_.sequences;
  const auto found =
      std::find_if(stored.begin(), stored.end(), [number](const auto& s) { return s->number == number; });
  if (found == stored.end()) return std::nullopt;
  return static_cast<std::size_t>(found - stored.begin());
}

SequencesFile LuSequenceEditor::StoredFile() const {
  SequencesFile file;
  file.nextSequenceNumber = store_.nextSequenceNumber;
  // Each stored sequence is copied into the file, together with the store's next sequence number.
  for (const auto& sequence : store_.sequences) file.sequences.push_back(*sequence);
  return file;
}

Status LuSequenceEditor::WriteFile(const SequencesFile& file) const { return saveFile(sequencesFile_, file.toBytes()); }
