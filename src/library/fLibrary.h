#pragma once

#include <QDialog>
#include <filesystem>
#include <memory>
#include <optional>

#include "library/LibraryCommands.h"


namespace Ui {
class TLibraryForm;
}

// "Library": lists the fixture types and runs the library commands on them, opening the device
// editor on a copy. Closing only closes: sorting, saving and the rebuilds are the caller's.
class TLibraryForm : public QDialog {
  Q_OBJECT

 public:
  TLibraryForm(LuLibrary& library, LuLibraryCommands::FixturesOfType fixturesOfType,
               const std::filesystem::path& fixturesFolder, QWidget* owner);
  ~TLibraryForm() override;

 private:
  void fillGrid(int selectRow);
  void showSelected();
  std::optional<std::size_t> selectedType() const;
  bool edit(LuDevice& copy);
  void addEdited(LuDevice copy);
  void importDefinition(const std::filesystem::path& path);

  void NewBtnClick();
  void NewFromBtnClick();
  void PropertiesBtnClick();
  void RemoveBtnClick();
  void ImportBtnClick();
  void ExportBtnClick();

  std::unique_ptr<Ui::TLibraryForm> ui_;
  LuLibrary& library_;
  LuLibraryCommands commands_;
  std::filesystem::path fixturesFolder_;
};
