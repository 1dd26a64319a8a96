/*
 * Wires the Sequence window's grid, buttons and checks to LuSequenceEditor and repaints the window
 * from the editor's view. Every command runs on the editor and then calls refreshNow. refreshNow
 * builds a SequenceEditorView, compares it with the view painted last, and repaints only when they
 * differ. While paint runs, painting_ is set so that the signals raised by setChecked and
 * setCurrentCell do not travel back into the editor. Showing the window opens the editor and
 * starts the refresh timer; hiding it stops the timer and closes the editor, and each change is
 * announced through editingChanged.
 */
#include "playback/seqeditor/fSequence.h"

#include <QSignalBlocker>

#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fNameForm.h"
#include "controls/fTranslate.h"
#include "playback/seqeditor/fSceneProperties.h"
#include "ui_fSequence.h"

TSequenceForm::TSequenceForm(LuDmxSpace& space, LuSeque& store, std::filesystem::path sequencesFile, QWidget* owner)
    : QWidget(owner, Qt::Tool),
      ui_(std::make_unique<Ui::TSequenceForm>()),
      editor_(space, store, std::move(sequencesFile)) {
  // setupUi creates the widgets that TranslateForm and the connect helpers below reach through
  // ui_, so it has to run first.
  ui_->setupUi(this);
  TranslateForm(this);
  connectStore();
  connectScenes();
  connectCopy();
  connectPreview();
  connect(ui_->CloseBtn, &QPushButton::clicked, this, &QWidget::close);
  // The timer is only set up here; showEvent starts it and hideEvent stops it, so the editor is
  // polled every kRefreshMs (10 ms) only while the window is shown.
  timer_.setInterval(kRefreshMs);
  connect(&timer_, &QTimer::timeout, this, &TSequenceForm::refreshNow);
}

TSequenceForm::~TSequenceForm() = default;

// Every button wired through here refreshes right after its command, so the change shows at once
// instead of at the next timer tick.
void TSequenceForm::onClick(QPushButton* button, std::function<void()> command) {
  connect(button, &QPushButton::clicked, this, [this, command = std::move(command)] {
    command();
    refreshNow();
  });
}

void TSequenceForm::connectStore() {
  // currentCellChanged also fires when paint calls setCurrentCell; painting_ drops that echo, and
  // row -1 (no current cell) is ignored.
  connect(ui_->SequencesGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (painting_ || row < 0) return;
    editor_.selectRow(static_cast<std::size_t>(row));
    refreshNow();
  });
  onClick(ui_->NewBtn, [this] { editor_.newSequence(); });
  onClick(ui_->SaveBtn, [this] { save(); });
  onClick(ui_->SaveAsBtn, [this] { saveAs(); });
  onClick(ui_->RenameBtn, [this] { rename(); });
  onClick(ui_->RemoveBtn, [this] { remove(); });
}

void TSequenceForm::connectScenes() {
  onClick(ui_->PrevSceneBtn, [this] { editor_.previousScene(); });
  onClick(ui_->NextSceneBtn, [this] { editor_.nextScene(); });
  onClick(ui_->AddSceneBtn, [this] { editor_.addScene(); });
  onClick(ui_->InsertSceneBtn, [this] { editor_.insertScene(); });
  onClick(ui_->RemoveSceneBtn, [this] { editor_.removeScene(); });
  onClick(ui_->ScenePropertiesBtn, [this] { showProperties(); });
  // Each time unit has an up and a down button, and the loop wires all three pairs the same way;
  // unit is captured by copy because the times array is local and is gone once connectScenes
  // returns.
  const std::array<std::tuple<QPushButton*, QPushButton*, SceneTimeUnit>, 3> times{
      {{ui_->MinUpBtn, ui_->MinDownBtn, SceneTimeUnit::Minutes},
       {ui_->SecUpBtn, ui_->SecDownBtn, SceneTimeUnit::Seconds},
       {ui_->FractionUpBtn, ui_->FractionDownBtn, SceneTimeUnit::Fraction}}};
  for (const auto& [up, down, unit] : times) {
    onClick(up, [this, unit = unit] { editor_.timeUp(unit); });
    onClick(down, [this, unit = unit] { editor_.timeDown(unit); });
  }
  // toggled also fires when paint calls setChecked, so painting_ guards this handler and the ones
  // below.
  connect(ui_->GlobalTimeCheck, &QCheckBox::toggled, this, [this](bool on) {
    if (painting_) return;
    editor_.setGlobalTime(on);
    refreshNow();
  });
  connect(ui_->SmoothChangeCheck, &QCheckBox::toggled, this, [this](bool on) {
    if (painting_) return;
    editor_.setSmoothChange(on);
    refreshNow();
  });
}

void TSequenceForm::connectCopy() {
  connect(ui_->CopyBtn, &QPushButton::toggled, this, [this](bool on) {
    if (painting_) return;
    editor_.setCopyMode(on);
    refreshNow();
  });
  onClick(ui_->CopyFromUpBtn, [this] { editor_.copyFromUp(); });
  onClick(ui_->CopyFromDownBtn, [this] { editor_.copyFromDown(); });
  onClick(ui_->CopyToUpBtn, [this] { editor_.copyToUp(); });
  onClick(ui_->CopyToDownBtn, [this] { editor_.copyToDown(); });
  onClick(ui_->CopyScenesBtn, [this] { editor_.copyScenes(); });
  onClick(ui_->PasteBtn, [this] { editor_.paste(); });
}

void TSequenceForm::connectPreview() {
  onClick(ui_->StartBtn, [this] { editor_.start(); });
  // The checked state goes straight to the editor, and paint then sets the button from
  // view.previewPaused, so the editor's state is what stays on screen.
  connect(ui_->PauseBtn, &QPushButton::toggled, this, [this](bool pressed) {
    if (painting_) return;
    editor_.pause(pressed);
    refreshNow();
  });
  onClick(ui_->StopBtn, [this] { editor_.stop(); });
}

void TSequenceForm::save() {
  // The editor decides what the save needs: a message to show, a name to ask for through saveAs,
  // or both, and in that order.
  const SaveOutcome outcome = editor_.save();
  if (outcome.message) ShowUserMessage(*outcome.message);
  if (outcome.askName) saveAs();
}

void TSequenceForm::saveAs() {
  // The editor proposes the default name; only when the name form returns 1 is the name handed to
  // saveAs, and a failed Status is shown to the user.
  std::string name = editor_.saveAsRequest().defaultName;
  TNameForm form(this, name);
  if (form.exec() != 1) return;
  if (const Status saved = editor_.saveAs(name); !saved) ShowUserMessage(saved.error());
}

void TSequenceForm::rename() {
  const auto request = editor_.renameRequest();
  // With no request there is nothing to rename, so no form opens.
  if (!request) return;
  std::string name = request->defaultName;
  TNameForm form(this, name);
  if (form.exec() == 1) editor_.rename(name);
}

void TSequenceForm::remove() {
  const auto question = editor_.askRemove();
  // With no question nothing happens; otherwise the button the user picked goes back to the editor
  // as a MessageResult, and a failed write is reported.
  if (!question) return;
  const auto answer = static_cast<MessageResult>(ShowUserMessage(*question));
  if (const Status written = editor_.answerRemove(answer); !written) ShowUserMessage(written.error());
}

void TSequenceForm::showProperties() {
  TScenePropertiesForm properties(editor_.sceneProperties(), this);
  properties.exec();
}

void TSequenceForm::refreshNow() {
  SequenceEditorView view = editor_.view();
  // This comparison keeps the 10 ms timer from touching widgets when nothing changed; shown_ is
  // updated only after paint, so the next comparison is made against what is on screen.
  if (view == shown_) return;
  paint(view);
  shown_ = std::move(view);
}

void TSequenceForm::paint(const SequenceEditorView& view) {
  // The flag is set and then cleared with no early return in between, so a handler is never left
  // muted once paint returns.
  painting_ = true;
  paintStore(view);
  paintScene(view);
  // One flag enables or disables the whole editing surface; the preview and close buttons are not
  // in this list.
  for (QWidget* editing : std::initializer_list<QWidget*>{ui_->SequencesGrid, ui_->NewBtn, ui_->SaveBtn, ui_->SaveAsBtn,
                                                          ui_->RenameBtn, ui_->RemoveBtn, ui_->SceneGroup,
                                                          ui_->TimeGroup, ui_->CopyGroup})
    editing->setEnabled(view.editingEnabled);
  ui_->PauseBtn->setChecked(view.previewPaused);
  painting_ = false;
}

void TSequenceForm::paintStore(const SequenceEditorView& view) {
  QTableWidget& grid = *ui_->SequencesGrid;
  // Rows are rebuilt only on the first paint or when the list changed, so a selection change or a
  // timer repaint does not recreate every item.
  if (!shown_ || shown_->rows != view.rows) {
    grid.setRowCount(static_cast<int>(view.rows.size()));
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
      grid.setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::number(view.rows[i].number)));
      grid.setItem(static_cast<int>(i), 1, new QTableWidgetItem(toQ(view.rows[i].name)));
    }
  }
  // When nothing is selected, (-1, -1) clears the current cell.
  if (view.selectedRow)
    grid.setCurrentCell(static_cast<int>(*view.selectedRow), 0);
  else
    grid.setCurrentCell(-1, -1);
  ui_->NameEdit->setText(toQ(view.name));
}

void TSequenceForm::paintScene(const SequenceEditorView& view) {
  ui_->SmoothChangeCheck->setChecked(view.smoothChange);
  ui_->GlobalTimeCheck->setChecked(view.globalTime);
  ui_->SceneNumberEdit->setText(QString::number(view.sceneNumber));
  ui_->SceneCountEdit->setText(QString::number(view.sceneCount));
  // With no time to show, the three fields are blanked instead of keeping the previous scene's
  // numbers.
  ui_->MinEdit->setText(view.time ? toQ(view.time->minutes) : QString());
  ui_->SecEdit->setText(view.time ? toQ(view.time->seconds) : QString());
  ui_->FractionEdit->setText(view.time ? toQ(view.time->hundredths) : QString());
  ui_->CopyBtn->setChecked(view.copyMode);
  // The copy controls are shown only in copy mode, but their numbers are written below even while
  // they are hidden.
  for (QWidget* copying : std::initializer_list<QWidget*>{
           ui_->CopyFromLabel, ui_->CopyFromDownBtn, ui_->CopyFromEdit, ui_->CopyFromUpBtn, ui_->CopyToLabel,
           ui_->CopyToDownBtn, ui_->CopyToEdit, ui_->CopyToUpBtn, ui_->CopyScenesBtn, ui_->PasteBtn})
    copying->setVisible(view.copyMode);
  ui_->CopyFromEdit->setText(QString::number(view.copyFrom));
  ui_->CopyToEdit->setText(QString::number(view.copyTo));
}

void TSequenceForm::showEvent(QShowEvent* event) {
  // The editor opens only when it is closed, so a show that follows a hide reopens it and a
  // repeated show event does not open it twice.
  if (!editor_.isOpen()) {
    editor_.open();
    Q_EMIT editingChanged(true);
  }
  // Dropping shown_ forces a full paint, rows included, because the widgets may still hold
  // anything from before the window was hidden.
  shown_.reset();
  refreshNow();
  timer_.start();
  QWidget::showEvent(event);
}

// However the window goes, the editor closes with it, so the tick is never left to the preview.
void TSequenceForm::hideEvent(QHideEvent* event) {
  // The timer stops before the editor closes, so no timeout reaches refreshNow once the editor is
  // closed.
  timer_.stop();
  if (editor_.isOpen()) {
    editor_.close();
    Q_EMIT editingChanged(false);
  }
  QWidget::hideEvent(event);
}
