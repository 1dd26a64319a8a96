/*
 * Wires the cue editor window to an LuCueEditor. Each grid, button, bar and row control calls one
 * editor command, and refreshNow then asks the editor for a fresh CueEditorView and repaints only
 * what differs from the view shown last. painting_ stays set while values are written into the
 * controls, so their own change signals do not come back as commands. A 30 ms timer repeats the
 * refresh while the window is visible and pauses while a row's list is open. Commands that return
 * an outcome pass through after(), which shows its message, signals the panel and refreshes.
 */
#include "playback/cueeditor/fCue.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "controls/GuiText.h"
#include "controls/PTrackBarAccessible.h"
#include "controls/ShowBar.h"
#include "controls/fMessageDlg.h"
#include "controls/fNameForm.h"
#include "controls/fTranslate.h"
#include "playback/cueeditor/frCueRow.h"
#include "ui_fCue.h"

TCueForm::TCueForm(LuDmxSpace& space, LuSeque& store, std::filesystem::path cueFile,
                   std::function<bool()> keepIntensity, std::function<bool()> playing, QWidget* owner)
    : QWidget(owner, Qt::Tool),
      ui_(std::make_unique<Ui::TCueForm>()),
      editor_(space, store, std::move(cueFile)),
      keepIntensity_(std::move(keepIntensity)),
      playing_(std::move(playing)) {
  InstallTrackBarAccessibility();
  ui_->setupUi(this);
  TranslateForm(this);
  connectStore();
  connectBars();
  addRows();
  // The timer is only configured here; showEvent starts it.
  timer_.setInterval(kRefreshMs);
  connect(&timer_, &QTimer::timeout, this, &TCueForm::refreshNow);
}

TCueForm::~TCueForm() = default;

void TCueForm::connectStore() {
  connect(ui_->CuesGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
    // paintGrid blocks the grid's signals and painting_ guards as well, so only a row the user
    // picks triggers a recall. A negative row means no current cell and is ignored. keepIntensity_
    // is read at the moment of the change.
    if (painting_ || row < 0) return;
    after(editor_.recall(static_cast<std::size_t>(row), keepIntensity_()));
  });
  connect(ui_->NewBtn, &QPushButton::clicked, this, [this] { after(editor_.newCue()); });
  connect(ui_->SaveBtn, &QPushButton::clicked, this, &TCueForm::save);
  connect(ui_->SaveAsBtn, &QPushButton::clicked, this, &TCueForm::saveAs);
  connect(ui_->RenameBtn, &QPushButton::clicked, this, &TCueForm::rename);
  connect(ui_->RemoveBtn, &QPushButton::clicked, this, &TCueForm::remove);
}

void TCueForm::connectBars() {
  // Each bar is paired with the editor setter it drives, so one loop connects all three. The
  // setter is a pointer to member, called on editor_ with the bar's position.
  const std::array<std::pair<TPTrackBar*, void (LuCueEditor::*)(std::int32_t)>, 3> bars{
      {{ui_->CueSpeedTBar, &LuCueEditor::setCueSpeed},
       {ui_->GenSpeedTBar, &LuCueEditor::setGenSpeedBar},
       {ui_->GenAmplitudeTBar, &LuCueEditor::setGenAmplitudeBar}}};
  for (const auto& [bar, command] : bars) {
    connect(bar, &TPTrackBar::OnChange, this, [this, bar = bar, command = command] {
      if (painting_) return;
      (editor_.*command)(bar->Position());
      // The refresh shows whatever the editor derived from the new position.
      refreshNow();
    });
  }
}

void TCueForm::addRows() {
  // Each row is created with RowsGroup as its Qt parent, which deletes it. rows_ keeps plain
  // pointers, with slot i at index i.
  for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
    rows_[slot] = new TCueRow(slot, ui_->RowsGroup);
    ui_->RowsLayout->addWidget(rows_[slot]);
    connectRow(slot, *rows_[slot]);
  }
}

void TCueForm::connectRow(std::size_t slot, TCueRow& row) {
  // command wraps a row action. The action is skipped while painting; otherwise it runs with the
  // signal's arguments and the window refreshes. Each row control then needs only its editor call.
  const auto command = [this](auto act) {
    return [this, act](auto... values) {
      if (painting_) return;
      act(values...);
      refreshNow();
    };
  };
  connect(row.act, &QCheckBox::toggled, this, command([this, slot](bool on) { editor_.setActive(slot, on); }));
  connect(row.sequence, &QComboBox::activated, this, command([this, slot](int index) {
            // A negative index is not passed on. playing_ is read at the moment of choice.
            if (index >= 0) editor_.chooseSequence(slot, static_cast<std::size_t>(index), playing_());
          }));
  connect(row.remove, &QPushButton::clicked, this, command([this, slot](bool) { editor_.removeSequence(slot); }));
  connect(row.speed, &TPTrackBar::OnChange, this,
          command([this, slot, bar = row.speed] { editor_.setRowSpeed(slot, bar->Position()); }));
  connect(row.music, &QCheckBox::toggled, this, command([this, slot](bool on) { editor_.setMusic(slot, on); }));
  // Each bits item stores its value as item data, so the index becomes 1, 2, 4, 8 or 16 before it
  // reaches the editor.
  connect(row.bits, &QComboBox::activated, this, command([this, slot, bits = row.bits](int index) {
            editor_.setMusicBits(slot, bits->itemData(index).toInt());
          }));
  // An open list must not be repainted under the user's pointer.
  for (TPopupCombo* list : {row.sequence, row.bits})
    connect(list, &TPopupCombo::popupOpened, this, [this](bool open) {
      // Closing restarts the timer only while the window is visible, so a list closed after
      // hideEvent does not restart the refresh.
      if (open)
        timer_.stop();
      else if (isVisible())
        timer_.start();
    });
}

void TCueForm::after(const CueEditOutcome& outcome) {
  // The message comes first, then the panel signal, then a refresh so the window shows the
  // command's result.
  if (outcome.message) ShowUserMessage(*outcome.message);
  if (outcome.panelChanged) Q_EMIT panelChanged();
  refreshNow();
}

void TCueForm::save() {
  auto outcome = editor_.save();
  // When save answers with a NameRequest instead of an outcome, the Save as dialog runs.
  if (std::holds_alternative<NameRequest>(outcome))
    saveAs();
  else
    after(std::get<CueEditOutcome>(outcome));
}

void TCueForm::saveAs() {
  // The dialog starts from the editor's default name. name is passed on only when exec returns 1.
  std::string name = editor_.askSaveAs().defaultName;
  TNameForm form(this, name);
  if (form.exec() == 1) after(editor_.saveAs(name));
}

void TCueForm::rename() {
  const auto request = editor_.askRename();
  // When askRename gives nothing, no dialog opens.
  if (!request) return;
  std::string name = request->defaultName;
  TNameForm form(this, name);
  if (form.exec() == 1) after(editor_.rename(name, keepIntensity_()));
}

void TCueForm::remove() {
  const auto question = editor_.askRemove();
  if (!question) return;
  // The dialog's result is converted to MessageResult and always handed to answerRemove, which
  // acts on the answer.
  const auto answer = static_cast<MessageResult>(ShowUserMessage(*question));
  after(editor_.answerRemove(answer, keepIntensity_()));
}

void TCueForm::refreshNow() {
  CueEditorView view = editor_.refresh();
  // Equal views skip painting entirely, which keeps the 30 ms tick cheap and leaves the controls
  // alone while the user works.
  if (view == shown_) return;
  paint(view);
  // shown_ is replaced only after paint, because paint and paintGrid compare against the previous
  // view.
  shown_ = std::move(view);
}

void TCueForm::paint(const CueEditorView& view) {
  painting_ = true;
  paintGrid(view);
  ui_->NameEdit->setText(toQ(view.name));
  ShowBar(*ui_->CueSpeedTBar, view.speed, "CUE SPEED");
  ShowBar(*ui_->GenSpeedTBar, view.genSpeedBar, "GENERATORS SPEED");
  ShowBar(*ui_->GenAmplitudeTBar, view.genAmplitudeBar, "GENERATORS AMPLITUDE");
  // A row repaints when there is no previous view, when its own view changed, or when the shared
  // sequence list changed.
  for (std::size_t slot = 0; slot < rows_.size(); ++slot)
    if (!shown_ || shown_->rows[slot] != view.rows[slot] || shown_->sequenceNames != view.sequenceNames)
      rows_[slot]->paint(view.rows[slot], view.sequenceNames);
  painting_ = false;
}

void TCueForm::paintGrid(const CueEditorView& view) {
  QTableWidget& grid = *ui_->CuesGrid;
  // Blocks currentCellChanged while the rows are rebuilt and the current cell is set, so painting
  // never triggers a recall.
  const QSignalBlocker quiet(grid);
  // The grid is rebuilt only on the first paint or when the cue names differ.
  if (!shown_ || shown_->cueNames != view.cueNames) {
    // At least one row, so a new cue still has a row to sit on.
    grid.setRowCount(static_cast<int>(std::max<std::size_t>(view.cueNames.size(), 1)));
    grid.clearContents();
    for (std::size_t i = 0; i < view.cueNames.size(); ++i) {
      // Column 0 holds a 1-based number and column 1 holds the name; three cues give the numbers
      // 1, 2 and 3.
      grid.setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::number(i + 1)));
      grid.setItem(static_cast<int>(i), 1, new QTableWidgetItem(toQ(view.cueNames[i])));
    }
  }
  // The current cell is set on every paint, even when the names are unchanged.
  grid.setCurrentCell(static_cast<int>(view.selectedIndex), 0);
}

void TCueForm::showEvent(QShowEvent* event) {
  editor_.show();
  // Resetting shown_ makes the next paint redraw the grid and every row in full.
  shown_.reset();
  refreshNow();
  timer_.start();
  QWidget::showEvent(event);
}

void TCueForm::hideEvent(QHideEvent* event) {
  // The timer stops before editor_.close, so no refresh runs after the editor is closed.
  timer_.stop();
  editor_.close();
  QWidget::hideEvent(event);
}
