#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "common/Expected.h"
#include "common/UserMessage.h"
#include "library/LibraryCommands.h"
#include "playback/generators/PanTiltGen.h"

// The preset list window's commands over the generator presets. Rows outside the list do
// nothing.
class LuPresetList {
 public:
  explicit LuPresetList(LuGenList& presets) : presets_(presets) {}

  // "Load" or a double click: the row, when it holds a preset.
  std::optional<std::size_t> load(std::size_t row) const;
  void rename(std::size_t row, const std::string& name);

  static UserMessage askRemove();
  // Removes on Yes and then writes the presets to generatorsFile.
  Status answerRemove(std::size_t row, MessageResult answer, const std::filesystem::path& generatorsFile);

  static FileDialogRequest importDialog();
  // Appends the file's first preset; the row to select, or none for a file without presets.
  Expected<std::optional<std::size_t>> importFrom(const std::filesystem::path& path);
  // Proposes the preset's name, made safe as a file name.
  std::optional<FileDialogRequest> exportDialog(std::size_t row) const;
  // A complete generators file holding only that preset.
  Status exportTo(std::size_t row, const std::filesystem::path& path) const;

 private:
  LuGenList& presets_;
};
