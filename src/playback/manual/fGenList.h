#pragma once

#include <QDialog>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

#include "playback/generators/PanTiltGen.h"
#include "playback/manual/PresetList.h"

namespace Ui {
class TGenListForm;
}

// "Generators": the presets to choose from, rename, remove, import and export. Accepted with the
// chosen preset's row.
class TGenListForm : public QDialog {
  Q_OBJECT

 public:
  // Removing a preset writes the list to presetsFile.
  TGenListForm(LuGenList& presets, std::filesystem::path presetsFile, QWidget* owner);
  ~TGenListForm() override;

  std::optional<std::size_t> chosen() const { return chosen_; }

 private:
  std::optional<std::size_t> selectedRow() const;
  void fillGrid(std::optional<std::size_t> selected);
  void load();
  void rename();
  void remove();
  void importPreset();
  void exportPreset();

  std::unique_ptr<Ui::TGenListForm> ui_;
  LuGenList& presets_;
  LuPresetList commands_;
  std::filesystem::path presetsFile_;
  std::optional<std::size_t> chosen_;
};
