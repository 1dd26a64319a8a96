#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "playback/seqeditor/SceneTime.h"
#include "playback/seqeditor/SequenceRows.h"

// What the sequence editor window shows, read in one go.
struct SequenceEditorView {
  std::vector<SequenceRow> rows;
  std::optional<std::size_t> selectedRow;
  std::string name;
  bool isNew = true;
  bool smoothChange = false;
  std::size_t sceneNumber = 1;  // 1-based
  std::size_t sceneCount = 0;
  std::optional<SceneTimeText> time;  // nothing when the sequence has no scenes
  bool globalTime = false;
  bool copyMode = false;
  std::size_t copyFrom = 1;  // 1-based
  std::size_t copyTo = 1;    // 1-based
  std::size_t clipboardScenes = 0;
  bool previewRunning = false;
  bool previewPaused = false;
  bool editingEnabled = true;  // false while the preview runs

  bool operator==(const SequenceEditorView&) const = default;
};

// A row of "Scene properties".
struct SceneChannelValue {
  std::int32_t channel = 0;
  std::uint8_t value = 0;

  bool operator==(const SceneChannelValue&) const = default;
};
