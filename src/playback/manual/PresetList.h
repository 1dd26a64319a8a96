#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "common/UserMessage.h"
#include "library/LibraryCommands.h"
#include "playback/generators/PanTiltGen.h"

// What "Import" leaves behind: the row to select when a preset was appended, and the message
// to show when the file could not be taken.
struct PresetImport {
  std::optional<std::size_t> selected;
  std::optional<UserMessage> message;

  bool operator==(const PresetImport&) const = default;
};

// The preset list window's commands over the generator presets. Rows outside the list do
// nothing.
class LuPresetList {
 public:
  explicit LuPresetList(LuGenList& presets) : presets_(presets) {}

  // "Load" or a double click: the row, when it holds a preset.
  std::optional<std::size_t> load(std::size_t row) const;
  void rename(std::size_t row, const std::string& name);

  static UserMessage askRemove();
  // Removes on Yes and then writes the presets to generatorsFile; the error to show when that
  // write failed.
  std::optional<UserMessage> answerRemove(std::size_t row, MessageResult answer,
                                          const std::filesystem::path& generatorsFile);

  static FileDialogRequest importDialog();
  // Appends the file's first preset and selects it.
  PresetImport importFrom(const std::filesystem::path& path);
  // Proposes the preset's name, made safe as a file name.
  std::optional<FileDialogRequest> exportDialog(std::size_t row) const;
  // A complete generators file holding only that preset; the error to show when it failed.
  std::optional<UserMessage> exportTo(std::size_t row, const std::filesystem::path& path) const;

 private:
  LuGenList& presets_;
};
