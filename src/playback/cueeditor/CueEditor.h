#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "common/UserMessage.h"
#include "playback/cueeditor/CueEditorReplies.h"
#include "playback/cueeditor/CueEditorRow.h"
#include "playback/cueeditor/CueEditorView.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"

// The cue editor's commands. It works on the live cue, so every change is seen at once; each
// command takes the DMX space's lock for its whole duration. While it exists it follows every
// change of the live cue's speed (OnCueSpeedChanged), so the unlocked slots keep their offsets.
//
// keepIntensity: the panel's intensity mode is manual, so a recalled cue keeps the live intensity.
class LuCueEditor {
 public:
  LuCueEditor(LuDmxSpace& space, LuSeque& store, std::filesystem::path cueFile);
  // Removes the speed hook and sorts the stored cues by name.
  ~LuCueEditor();
  LuCueEditor(const LuCueEditor&) = delete;
  LuCueEditor& operator=(const LuCueEditor&) = delete;

  CueEditorView view();
  // Slots whose sequence left the store become empty.
  void show();
  void close();
  // The update timer: the grid follows the live cue, and offsets follow slot speeds changed elsewhere.
  CueEditorView refresh();

  CueEditOutcome recall(std::size_t cueIndex, bool keepIntensity);
  CueEditOutcome newCue();
  // A live cue without a stored counterpart needs a name first; the window then calls saveAs.
  std::variant<NameRequest, CueEditOutcome> save();
  NameRequest askSaveAs();
  CueEditOutcome saveAs(std::string name);
  std::optional<NameRequest> askRename();
  CueEditOutcome rename(std::string name, bool keepIntensity);
  std::optional<UserMessage> askRemove() const;
  CueEditOutcome answerRemove(MessageResult answer, bool keepIntensity);

  void setCueSpeed(std::int32_t position);
  void setGenSpeedBar(std::int32_t position);
  void setGenAmplitudeBar(std::int32_t position);

  void setActive(std::size_t slot, bool active);
  // playing: the main window's "Play" is on.
  void chooseSequence(std::size_t slot, std::size_t sequenceIndex, bool playing);
  void removeSequence(std::size_t slot);
  void setRowSpeed(std::size_t slot, std::int32_t position);
  void setMusic(std::size_t slot, bool music);
  void setMusicBits(std::size_t slot, std::int32_t bits);

 private:
  void onCueSpeedChanged(LuCue& cue, std::int32_t speed);
  CueEditorView viewOf(const DmxSpaceState& state) const;
  void recallInto(DmxSpaceState& state, std::size_t cueIndex, bool keepIntensity);
  void relateAll(const LuCue& live);
  void followEngines(const DmxSpaceState& state);
  void emptyRemovedSlots(LuCue& live) const;
  void selectLiveCue(const LuCue& live);
  Status writeCues();

  LuDmxSpace& space_;
  // Reached without the lock only from the speed hook, whose caller already holds it.
  DmxSpaceState* shared_;
  LuSeque& store_;
  std::filesystem::path cueFile_;
  std::array<LuSeqProp, kCueSlots> rows_{};
  bool isNew_ = true;
  std::size_t selected_ = 0;
};
