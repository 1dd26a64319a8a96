/*
 * Dialog over the generator presets. Each button reads the grid's current row through selectedRow,
 * runs the matching LuPresetList command, and then rebuilds the grid with fillGrid, keeping a row
 * selected. Load stores the row in chosen_ and accepts the dialog, which is how the caller learns
 * the choice.
 */
#include "playback/manual/fGenList.h"

#include <QFileDialog>
#include <QTableWidgetItem>

#include "controls/BusyCursor.h"
#include "controls/GuiText.h"
#include "controls/fFileDialog.h"
#include "controls/fMessageDlg.h"
#include "controls/fNameForm.h"
#include "controls/fTranslate.h"
#include "ui_fGenList.h"

TGenListForm::TGenListForm(LuGenList& presets, std::filesystem::path presetsFile, QWidget* owner)
    : QDialog(owner),
      ui_(std::make_unique<Ui::TGenListForm>()),
      presets_(presets),
      commands_(presets),
      presetsFile_(std::move(presetsFile)) {
  ui_->setupUi(this);
  TranslateForm(this);
  fillGrid(presets_.Count() > 0 ? std::optional<std::size_t>(0) : std::nullopt);
  connect(ui_->LoadBtn, &QPushButton::clicked, this, &TGenListForm::load);
  // A double click loads the same way as the Load button, from the current row.
  connect(ui_->PresetsGrid, &QTableWidget::cellDoubleClicked, this, &TGenListForm::load);
  connect(ui_->RenameBtn, &QPushButton::clicked, this, &TGenListForm::rename);
  connect(ui_->RemoveBtn, &QPushButton::clicked, this, &TGenListForm::remove);
  connect(ui_->ImportBtn, &QPushButton::clicked, this, &TGenListForm::importPreset);
  connect(ui_->ExportBtn, &QPushButton::clicked, this, &TGenListForm::exportPreset);
}

TGenListForm::~TGenListForm() = default;

std::optional<std::size_t> TGenListForm::selectedRow() const {
  const int row = ui_->PresetsGrid->currentRow();
  // currentRow is -1 with nothing selected; rows past the list also count as none.
  if (row < 0 || static_cast<std::size_t>(row) >= presets_.Count()) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void TGenListForm::fillGrid(std::optional<std::size_t> selected) {
  QTableWidget& grid = *ui_->PresetsGrid;
  // Rows are resized and all items recreated, so the grid mirrors presets_ after every change.
  grid.setRowCount(static_cast<int>(presets_.Count()));
  for (std::size_t i = 0; i < presets_.Count(); ++i)
    grid.setItem(static_cast<int>(i), 0, new QTableWidgetItem(toQ(presets_.At(i).name)));
  if (selected) grid.setCurrentCell(static_cast<int>(*selected), 0);
}

void TGenListForm::load() {
  const auto row = selectedRow();
  // chosen_ is reset when no valid row is current, and the dialog accepts only with a row.
  chosen_ = row ? commands_.load(*row) : std::nullopt;
  if (chosen_) accept();
}

void TGenListForm::rename() {
  const auto row = selectedRow();
  if (!row) return;
  std::string name = presets_.At(*row).name;
  TNameForm form(this, name);
  // An exec result of 1 confirms the new name; anything else leaves the preset as it was.
  if (form.exec() != 1) return;
  commands_.rename(*row, name);
  fillGrid(row);
}

void TGenListForm::remove() {
  const auto row = selectedRow();
  if (!row) return;
  const auto answer = static_cast<MessageResult>(ShowUserMessage(LuPresetList::askRemove()));
  if (const Status saved = commands_.answerRemove(*row, answer, presetsFile_); !saved) ShowUserMessage(saved.error());
  // The same index stays selected, clamped to the last row: removing row 4 of 5 selects row 3.
  fillGrid(presets_.Count() == 0 ? std::nullopt : std::optional<std::size_t>(std::min(*row, presets_.Count() - 1)));
}

void TGenListForm::importPreset() {
  QFileDialog dialog(this);
  dialog.setObjectName("ImportPresetDlg");
  dialog.setFileMode(QFileDialog::ExistingFile);
  const auto path = AskFile(dialog, LuPresetList::importDialog());
  if (!path) return;
  const auto imported = WhileBusy([&] { return commands_.importFrom(*path); });
  if (!imported) {
    ShowUserMessage(imported.error());
    return;
  }
  // A file without presets leaves the grid as it is.
  if (*imported) fillGrid(*imported);
}

void TGenListForm::exportPreset() {
  const auto row = selectedRow();
  const auto request = row ? commands_.exportDialog(*row) : std::nullopt;
  if (!request) return;
  QFileDialog dialog(this);
  dialog.setObjectName("ExportPresetDlg");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const auto path = AskFile(dialog, *request);
  if (!path) return;
  if (const Status written = WhileBusy([&] { return commands_.exportTo(*row, *path); }); !written)
    ShowUserMessage(written.error());
}
