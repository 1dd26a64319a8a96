/*
 * Lists the library's fixture types in a two-column grid of number and name, with the selected
 * type's description below. Every change to the library goes through LuLibraryCommands. The form
 * itself only asks the user, opens TDeviceForm on a copy and redraws the grid with fillGrid, which
 * also reselects a row and updates the buttons. New, New from, Import and the fixture-definition
 * import all end in addEdited, which adds the copy only when the editor is confirmed. The
 * selection is read from the grid's current row and checked against the library count each time.
 */
#include "library/fLibrary.h"

#include <QFileDialog>
#include <QStringList>
#include <algorithm>

#include "controls/BusyCursor.h"
#include "controls/GridCell.h"
#include "controls/GuiText.h"
#include "controls/fFileDialog.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "library/fDevice.h"
#include "library/fQxfMode.h"
#include "ui_fLibrary.h"

namespace {

constexpr int kNumberColumn = 0;
constexpr int kNameColumn = 1;

}  // namespace

TLibraryForm::TLibraryForm(LuLibrary& library, LuLibraryCommands::FixturesOfType fixturesOfType,
                           const std::filesystem::path& fixturesFolder, QWidget* owner)
    : QDialog(owner),
      ui_(std::make_unique<Ui::TLibraryForm>()),
      library_(library),
      commands_(library, std::move(fixturesOfType)),
      fixturesFolder_(fixturesFolder) {
  ui_->setupUi(this);
  TranslateForm(this);
  ui_->DevicesGrid->setAccessibleName(ui_->DevicesBox->title());
  ui_->DescriptionMemo->setAccessibleName(tr8("Device description"));
  // currentCellChanged passes row and column arguments, which showSelected does not take; Qt drops
  // the extra arguments.
  connect(ui_->DevicesGrid, &QTableWidget::currentCellChanged, this, &TLibraryForm::showSelected);
  connect(ui_->DevicesGrid, &QTableWidget::cellDoubleClicked, this, &TLibraryForm::PropertiesBtnClick);
  connect(ui_->NewBtn, &QPushButton::clicked, this, &TLibraryForm::NewBtnClick);
  connect(ui_->NewFromBtn, &QPushButton::clicked, this, &TLibraryForm::NewFromBtnClick);
  connect(ui_->PropertiesBtn, &QPushButton::clicked, this, &TLibraryForm::PropertiesBtnClick);
  connect(ui_->RemoveBtn, &QPushButton::clicked, this, &TLibraryForm::RemoveBtnClick);
  connect(ui_->ImportBtn, &QPushButton::clicked, this, &TLibraryForm::ImportBtnClick);
  connect(ui_->ExportBtn, &QPushButton::clicked, this, &TLibraryForm::ExportBtnClick);
  connect(ui_->CloseBtn, &QPushButton::clicked, this, &TLibraryForm::accept);
  // Opens with the first row selected.
  fillGrid(0);
}

// The grid outlives this part of the window and reports its clearing to slots no longer there.
TLibraryForm::~TLibraryForm() { disconnect(ui_->DevicesGrid, nullptr, this, nullptr); }

// An empty library still shows one empty row.
void TLibraryForm::fillGrid(int selectRow) {
  QTableWidget& grid = *ui_->DevicesGrid;
  // Signals are blocked during the rebuild so showSelected does not run once per change; it runs
  // once at the end instead.
  const QSignalBlocker quiet(grid);
  const int count = static_cast<int>(library_.count());
  grid.setRowCount(std::max(count, 1));
  for (int row = 0; row < count; ++row) {
    grid.setItem(row, kNumberColumn, GridCell(QString::number(row + 1)));
    grid.setItem(row, kNameColumn, GridCell(toQ(library_.at(static_cast<std::size_t>(row))->name)));
  }
  if (count == 0) {
    grid.setItem(0, kNumberColumn, GridCell({}));
    grid.setItem(0, kNameColumn, GridCell({}));
  }
  // Clamps the requested row into the list. After removing the last of 5 types, fillGrid(4) with 4
  // types left selects row 3. With no types left it selects the placeholder row 0, which
  // selectedType rejects.
  grid.setCurrentCell(std::clamp(selectRow, 0, std::max(count - 1, 0)), kNameColumn);
  showSelected();
}

void TLibraryForm::showSelected() {
  const auto index = selectedType();
  QStringList lines;
  if (index)
    for (const std::string& line : library_.at(*index)->description) lines.append(toQ(line));
  ui_->DescriptionMemo->setPlainText(lines.join(QLatin1Char('\n')));
  // New stays enabled at all times; the other buttons need a real type selected.
  for (QPushButton* button : {ui_->NewFromBtn, ui_->PropertiesBtn, ui_->RemoveBtn, ui_->ExportBtn})
    button->setEnabled(index.has_value());
}

std::optional<std::size_t> TLibraryForm::selectedType() const {
  const int row = ui_->DevicesGrid->currentRow();
  // An empty library's placeholder row is row 0 with a count of 0, so it yields no selection.
  if (row < 0 || row >= static_cast<int>(library_.count())) return std::nullopt;
  return static_cast<std::size_t>(row);
}

bool TLibraryForm::edit(LuDevice& copy) {
  // The editor works on the caller's copy, so a cancelled edit leaves the library unchanged.
  TDeviceForm editor(copy, this);
  return editor.exec() == QDialog::Accepted;
}

void TLibraryForm::addEdited(LuDevice copy) {
  // addConfirmed returns the index where the type was placed, and that row is selected after the
  // redraw.
  if (edit(copy)) fillGrid(static_cast<int>(commands_.addConfirmed(copy)));
}

void TLibraryForm::NewBtnClick() { addEdited(LuLibraryCommands::newDevice(fromQ(tr8(kNewDeviceName)))); }

void TLibraryForm::NewFromBtnClick() {
  const auto index = selectedType();
  if (!index) return;
  // When copyOf gives nothing, no editor opens.
  if (auto copy = commands_.copyOf(*index)) addEdited(std::move(*copy));
}

void TLibraryForm::PropertiesBtnClick() {
  const auto index = selectedType();
  if (!index) return;
  auto copy = commands_.copyOf(*index);
  if (!copy || !edit(*copy)) return;
  // Only a confirmed edit reaches the library, and the same row stays selected.
  commands_.propertiesConfirmed(*index, *copy);
  fillGrid(static_cast<int>(*index));
}

void TLibraryForm::RemoveBtnClick() {
  const auto index = selectedType();
  if (!index) return;
  const RemoveQuestion question = commands_.askRemove(*index);
  const int answer = ShowUserMessage(question.message);
  // The question is shown in every case. When the type cannot be removed, the answer is dropped.
  if (!question.removable) return;
  // The message box's int result is cast back to MessageResult for the commands.
  commands_.answerRemove(*index, static_cast<MessageResult>(answer));
  fillGrid(static_cast<int>(*index));
}

void TLibraryForm::ImportBtnClick() {
  QFileDialog dialog(this);
  dialog.setObjectName("ImportDeviceDlg");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  const auto path = AskFile(dialog, LuLibraryCommands::importDialog(fixturesFolder_));
  if (!path) return;
  // A fixture definition goes through the mode picker instead of importFrom.
  if (LuLibraryCommands::isFixtureDefinition(*path)) return importDefinition(*path);
  Expected<LuDevice> imported = WhileBusy([&path] { return LuLibraryCommands::importFrom(*path); });
  // A failed import is reported and nothing is added.
  if (!imported) {
    ShowUserMessage(imported.error());
    return;
  }
  addEdited(std::move(*imported));
}

// The user picks the mode in a window that shows what each channel becomes.
void TLibraryForm::importDefinition(const std::filesystem::path& path) {
  Expected<QxfDefinition> definition = WhileBusy([&path] { return readQxfFile(path); });
  if (!definition) {
    ShowUserMessage(definition.error());
    return;
  }
  TQxfModeForm modes(std::move(*definition), path.filename().string(), this);
  // Only the chosen mode's device goes on to the editor, and it is added only if that edit is
  // confirmed.
  if (modes.exec() == QDialog::Accepted) addEdited(modes.imported().device);
}

void TLibraryForm::ExportBtnClick() {
  const auto index = selectedType();
  // When nothing is selected, or exportDialog declines, no file dialog opens.
  const auto request = index ? commands_.exportDialog(*index) : std::nullopt;
  if (!request) return;
  QFileDialog dialog(this);
  dialog.setObjectName("ExportDeviceDlg");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const auto path = AskFile(dialog, *request);
  if (!path) return;
  // Only a failure is reported. A successful export leaves the grid as it was.
  if (const Status done = WhileBusy([&] { return commands_.exportTo(*index, *path); }); !done)
    ShowUserMessage(done.error());
}

