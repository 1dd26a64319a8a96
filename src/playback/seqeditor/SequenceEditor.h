#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/NameRequest.h"
#include "common/UserMessage.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"
#include "playback/seqeditor/SceneCopyRange.h"
#include "playback/seqeditor/SceneTime.h"
#include "playback/seqeditor/SequenceEditorView.h"

// The name dialog a command wants shown, with the text it starts from. On OK the window passes
// the entered name back to the matching command.
struct SaveOutcome {
  std::optional<NameRequest> askName;  // the sequence is new: "Save" acts as "Save as"
  std::optional<UserMessage> message;
};

// The sequence editor's commands on the working copy (the space's editSequence) and the store.
// Each click is one call; every call that reaches the space or the live cue holds the space's
// lock for its duration. While open, the window makes SequencePreviewTick the output tick's frame
// source, so the preview goes out on every link; the main window keeps its generator bars and
// buttons disabled while isOpen() and places them from the live cue.
class LuSequenceEditor {
 public:
  LuSequenceEditor(LuDmxSpace& space, LuSeque& store, std::filesystem::path sequencesFile);
  ~LuSequenceEditor();
  LuSequenceEditor(const LuSequenceEditor&) = delete;
  LuSequenceEditor& operator=(const LuSequenceEditor&) = delete;

  void open();
  void close();
  bool isOpen() const { return open_; }
  // Asked by the manual control windows on every refresh, so it reads only the engine's flag.
  bool previewRunning() { return PreviewRuns(*space_.lock()); }
  SequenceEditorView view();
  // "Properties": the scene under edit, one row per channel.
  std::vector<SceneChannelValue> sceneProperties();

  void selectRow(std::size_t row);
  void newSequence();
  SaveOutcome save();
  NameRequest saveAsRequest();
  // Stores the working copy under the name; the error when the file could not be written.
  Status saveAs(std::string name);
  std::optional<NameRequest> renameRequest() const;
  void rename(std::string name);
  std::optional<UserMessage> askRemove() const;
  Status answerRemove(MessageResult answer);

  void previousScene();
  void nextScene();
  // A full sequence (1024 scenes) takes no more.
  void addScene();
  void insertScene();
  void removeScene();
  void timeUp(SceneTimeUnit unit);
  void timeDown(SceneTimeUnit unit);
  void setGlobalTime(bool on);
  void setSmoothChange(bool on);

  void setCopyMode(bool on);
  void copyFromUp();
  void copyFromDown();
  void copyToUp();
  void copyToDown();
  void copyScenes();
  // Stops when the sequence is full.
  void paste();

  void start();
  void pause(bool pressed);
  void stop();
  // On the timer's thread, in place of the output tick.

 private:
  static bool PreviewRuns(const DmxSpaceState& state) { return state.editEngine.running; }
  bool CanEdit(const DmxSpaceState& state) const { return open_ && !PreviewRuns(state); }
  static void StartNewSequence(DmxSpaceState& state);
  static void StartPreview(DmxSpaceState& state);
  static void StopPreview(DmxSpaceState& state);
  void SetSceneTime(DmxSpaceState& state, std::optional<std::uint32_t> time);
  void AddOrInsert(bool insert);
  std::optional<std::size_t> StoredIndexOf(std::int32_t number) const;
  // Made under the lock: the preview and live engines move generator phases of stored scenes.
  SequencesFile StoredFile() const;
  // Written after the lock is released, so the tick never waits for the disk.
  Status WriteFile(const SequencesFile& file) const;

  LuDmxSpace& space_;
  LuSeque& store_;
  std::filesystem::path sequencesFile_;
  bool open_ = false;
  bool isNew_ = true;
  std::optional<std::size_t> selectedRow_;
  bool globalTime_ = false;
  bool copyMode_ = false;
  SceneCopyRange copyRange_;
  std::vector<LuScene> clipboard_;
  // What the preview engine's intensity override is bound to: never overridden.
  std::int32_t previewPercent_ = 100;
  bool previewOverride_ = false;
};
