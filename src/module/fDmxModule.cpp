/*
 * A dialog for a DMX module: the user picks cues from the show into a selection, and the form runs
 * transfers through ModuleTransfer. The module is opened only after the first show; from then on a
 * timer polls progress and results every kProgressMs. After each action the buttons are re-enabled
 * from InfoRead and Busy. Programming compiles an image from the selection, the show data and the
 * typed identity, shows the image's messages, and hands only a transferable image to the transfer.
 * File choices reach the transfer as callbacks that open askFile.
 */
#include "module/fDmxModule.h"

#include <QFileDialog>
#include <QTableWidget>

#include "common/Language.h"
#include "controls/BusyCursor.h"
#include "controls/GuiText.h"
#include "controls/fFileDialog.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "ui_fDmxModule.h"

namespace {

constexpr const char* kSavFilter = "DMX module programs DMX|*.sav";
constexpr const char* kUpdFilter = "*.upd|*.upd";

// Sets the row count first so every setItem has its row; column 0 numbers rows from 1, so row 0
// shows "1". The grid takes ownership of the new items.
void fill(QTableWidget& grid, const std::vector<std::string>& names) {
  grid.setRowCount(static_cast<int>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    grid.setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::number(i + 1)));
    grid.setItem(static_cast<int>(i), 1, new QTableWidgetItem(toQ(names[i])));
  }
}

// QTableWidget gives -1 when no cell is current, which becomes nullopt.
std::optional<std::size_t> currentRow(const QTableWidget& grid) {
  const int row = grid.currentRow();
  return row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row));
}

// Passed to Upgrade as its way of putting a question to the user.
MessageResult ask(const UserMessage& question) { return static_cast<MessageResult>(ShowUserMessage(question)); }

}  // namespace

// show_ holds references to the store, club and zone names, so these must outlive the form; show_
// is declared before selection_, so it is built first.
TDmxModuleForm::TDmxModuleForm(TransferLink link, TimerLoan loan, ModuleShow show, QWidget* owner)
    : QDialog(owner),
      ui_(std::make_unique<Ui::TDmxModuleForm>()),
      show_(std::move(show)),
      transfer_(std::move(link), std::move(loan)),
      selection_(show_.store) {
  ui_->setupUi(this);
  TranslateForm(this);
  std::vector<std::string> cues;
  for (const LuCue& cue : show_.store.cues) cues.push_back(cue.name);
  fill(*ui_->AvailableGrid, cues);
  // Makes the first cue current, so CueBtn works without a click in the grid.
  if (!cues.empty()) ui_->AvailableGrid->setCurrentCell(0, 0);
  connectSelection();
  connectOperations();
  enableButtons();
  // The timer is only configured here; openModule starts it.
  progressTimer_.setInterval(kProgressMs);
  connect(&progressTimer_, &QTimer::timeout, this, &TDmxModuleForm::showProgress);
}

TDmxModuleForm::~TDmxModuleForm() = default;

void TDmxModuleForm::connectSelection() {
  // Adds the current available cue and selects it as the new last row.
  connect(ui_->CueBtn, &QPushButton::clicked, this, [this] {
    const auto row = currentRow(*ui_->AvailableGrid);
    if (!row || *row >= show_.store.cues.size()) return;
    selection_.AddCue(show_.store.cues[*row]);
    showSelection(selection_.Cues().size() - 1);
  });
  // Keeps the same row selected, or the new last row after removing the last one: with 3 cues,
  // removing row 2 leaves 2 and selects row 1.
  connect(ui_->RemoveBtn, &QPushButton::clicked, this, [this] {
    const auto row = currentRow(*ui_->SelectedGrid);
    if (!row) return;
    selection_.RemoveAt(*row);
    showSelection(selection_.Cues().empty() ? std::nullopt : std::optional(std::min(*row, selection_.Cues().size() - 1)));
  });
  // Row 0 cannot move up, and the moved cue stays selected.
  connect(ui_->UpBtn, &QPushButton::clicked, this, [this] {
    const auto row = currentRow(*ui_->SelectedGrid);
    if (!row || *row == 0) return;
    selection_.MoveUp(*row);
    showSelection(*row - 1);
  });
  // The last row cannot move down.
  connect(ui_->DownBtn, &QPushButton::clicked, this, [this] {
    const auto row = currentRow(*ui_->SelectedGrid);
    if (!row || *row + 1 >= selection_.Cues().size()) return;
    selection_.MoveDown(*row);
    showSelection(*row + 1);
  });
  // Adds the panel export and keeps whichever selected row was current.
  connect(ui_->PanelBtn, &QPushButton::clicked, this, [this] {
    selection_.AddPanel(show_.panel());
    showSelection(currentRow(*ui_->SelectedGrid));
  });
}

void TDmxModuleForm::connectOperations() {
  connect(ui_->WriteIdentityBtn, &QPushButton::clicked, this, [this] {
    transfer_.WriteIdentity(fromQ(ui_->IdentityEdit->text()));
    enableButtons();
  });
  connect(ui_->ReadBtn, &QPushButton::clicked, this, [this] {
    // In save mode the dialog accepts a new file name for the read image.
    transfer_.Read([this] { return askFile("ReadModuleDlg", true, {}, kSavFilter, "sav"); });
    enableButtons();
  });
  connect(ui_->ProgrammingBtn, &QPushButton::clicked, this, &TDmxModuleForm::programming);
  // In open mode the file must already exist; a refusal is shown to the user.
  connect(ui_->FromFileBtn, &QPushButton::clicked, this, [this] {
    const auto refusal =
        transfer_.ProgramFromFile([this] { return askFile("ProgramFileDlg", false, {}, kSavFilter, "sav"); });
    if (refusal) ShowUserMessage(*refusal);
    enableButtons();
  });
  connect(ui_->UpgradeBtn, &QPushButton::clicked, this, &TDmxModuleForm::upgrade);
}

// Qt calls this on every show, and opened_ limits the open to the first.
void TDmxModuleForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (opened_) return;
  opened_ = true;
  // After the first paint: reading the module's texts keeps this thread about half a second.
  QTimer::singleShot(0, this, &TDmxModuleForm::openModule);
}

// Runs the open under the busy cursor, then shows what it read; the progress timer starts only
// now.
void TDmxModuleForm::openModule() {
  WhileBusy([this] { transfer_.Open(); });
  showTexts();
  enableButtons();
  progressTimer_.start();
}

// The upgrade button is marked when an update is needed and never unmarked.
void TDmxModuleForm::showTexts() {
  const ModuleTexts texts = transfer_.Texts();
  ui_->SerialEdit->setText(toQ(texts.serial));
  ui_->VersionEdit->setText(toQ(texts.version));
  ui_->IdentityEdit->setText(toQ(texts.identity));
  if (transfer_.NeedsUpdate()) {
    ui_->UpgradeBtn->setText(tr8("Update module"));
    ui_->UpgradeBtn->setStyleSheet(QStringLiteral("color: red"));
  }
}

// Rebuilds both grids from the selection; only the selected grid gets a current cell.
void TDmxModuleForm::showSelection(std::optional<std::size_t> selectedRow) {
  std::vector<std::string> cues;
  for (const LuCueDM& cue : selection_.Cues()) cues.push_back(cue.name);
  fill(*ui_->SelectedGrid, cues);
  if (selectedRow) ui_->SelectedGrid->setCurrentCell(static_cast<int>(*selectedRow), 0);
  std::vector<std::string> sequences;
  for (const LuSequence& sequence : selection_.Sequences()) sequences.push_back(sequence.name);
  fill(*ui_->SequencesGrid, sequences);
}

// The operations wait for the module to have told who it is, and one runs at a time.
void TDmxModuleForm::enableButtons() {
  const bool ready = transfer_.InfoRead() && !transfer_.Busy();
  for (QWidget* button : std::initializer_list<QWidget*>{ui_->ReadBtn, ui_->ProgrammingBtn, ui_->FromFileBtn,
                                                         ui_->UpgradeBtn})
    button->setEnabled(ready);
  // Writing the identity needs only an opened module, not the module's info.
  ui_->WriteIdentityBtn->setEnabled(opened_ && !transfer_.Busy());
}

void TDmxModuleForm::programming() {
  if (const auto refusal = transfer_.ProgrammingRefusal()) {
    ShowUserMessage(*refusal);
    return;
  }
  // Each run replaces the previous image.
  image_ = WhileBusy([this] {
    return compileModuleImage(
        {selection_, show_.club, show_.zoneNames, fromQ(ui_->IdentityEdit->text()), Translate("ALL ZONES")});
  });
  // The label stays empty when no value was padded with 0.
  ui_->ZeroFillLabel->setText(image_->zeroFilledValues == 0 ? QString() : QString::number(image_->zeroFilledValues));
  for (const UserMessage& message : image_->messages) ShowUserMessage(message);
  // Messages are shown even when the image cannot be transferred.
  if (!image_->transferable()) return;
  transfer_.StartProgramming({image_->imageBytes(), image_->blockCount, image_->eraseUnits});
  enableButtons();
}

void TDmxModuleForm::upgrade() {
  const auto refusal = transfer_.Upgrade(
      ask, [this] { return askFile("UpgradeFileDlg", false, show_.updateFolder, kUpdFilter, "upd"); });
  if (refusal) ShowUserMessage(*refusal);
  enableButtons();
}

// Open mode adds ExistingFile so that only existing files can be chosen.
std::optional<std::filesystem::path> TDmxModuleForm::askFile(const char* dialogName, bool save,
                                                             const std::filesystem::path& folder, const char* filter,
                                                             const char* extension) {
  QFileDialog dialog(this);
  dialog.setObjectName(dialogName);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (!save) dialog.setFileMode(QFileDialog::ExistingFile);
  return AskFile(dialog, {"", filter, extension, "", folder});
}

// Runs every kProgressMs: it updates both bars and the buttons, so they come back when a transfer
// ends. A result other than None is shown, and UpgradeDone closes the dialog as accepted.
void TDmxModuleForm::showProgress() {
  ui_->ProgressBar->setValue(transfer_.Progress());
  ui_->MemoryBar->setValue(transfer_.MemoryBarWidth());
  enableButtons();
  const TransferResult result = transfer_.TakeResult();
  if (result == TransferResult::None) return;
  ShowUserMessage(ModuleTransfer::ResultMessage(result));
  if (result == TransferResult::UpgradeDone) accept();
}

// The window stays while a transfer runs: the timer thread is still stepping it.
void TDmxModuleForm::reject() {
  // Escape and close do nothing while Busy.
  if (!transfer_.Busy()) QDialog::reject();
}
