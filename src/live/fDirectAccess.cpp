/*
 * Builds the control panel window and routes its clicks to LuPanel, then paints the PanelView that
 * LuPanel::Update returns. While the window is shown, a timer repaints every kUpdateMs, and
 * showing it also recaptions every cell. paint compares each new view with the last one shown
 * (shown_) and skips widgets that have not changed. A right-press menu stores its cell and point
 * in menuZone_, menuCell_ and menuAt_, and the actions and pickers opened from it act on those.
 * Presses that report a change of the live cue emit liveChanged.
 */
#include "live/fDirectAccess.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "controls/GuiText.h"
#include "controls/PTrackBar.h"
#include "controls/PTrackBarAccessible.h"
#include "controls/fNameForm.h"
#include "controls/fTranslate.h"
#include "live/fSpeedIntensity.h"
#include "live/frPanelCell.h"
#include "live/frZoneNameCell.h"
#include "playback/cueeditor/fCueList.h"
#include "playback/seqeditor/fSeqList.h"

namespace {

// Cue cells share one colour; zone columns alternate between two colours by zone index.
const QColor kCueColour(0xB4, 0xC8, 0xE6);
const QColor kEvenZoneColour(0xE6, 0xDC, 0xB4);
const QColor kOddZoneColour(0xC8, 0xE6, 0xC8);

// The pieces are joined in order with no separator, and only those flagged translate go through
// tr8.
QString captionText(const Caption& caption) {
  QString text;
  for (const TextPiece& piece : caption) text += piece.translate ? tr8(piece.text) : toQ(piece.text);
  return text;
}

QToolButton* toolButton(const char* name, const char* text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  return button;
}

// Every bar is horizontal, with a page step of 10 and a minimum size.
TPTrackBar* trackBar(const char* name, int min, int max, int position, QWidget* parent) {
  auto* bar = new TPTrackBar(parent);
  bar->setObjectName(name);
  bar->setVertical(false);
  bar->setMin(min);
  bar->setMax(max);
  bar->setPosition(position);
  bar->setPageSize(10);
  bar->setMinimumSize(230, 32);
  return bar;
}

// A dialog placed centred horizontally on the point, its top or its bottom there.
void placeAt(QWidget& dialog, QPoint at, bool above) {
  // adjustSize comes first so that size() reflects the content. Example: a 200x100 dialog at
  // (500,300) with above true moves to (400,200).
  dialog.adjustSize();
  const QSize size = dialog.size();
  dialog.move(at.x() - size.width() / 2, above ? at.y() - size.height() : at.y());
}

// Zones are shown one-based, so zone 0 is labelled "Zone 1".
QString zoneLabel(std::size_t zone) { return tr8("Zone") + " " + QString::number(zone + 1); }

}  // namespace

// The order matters. connectMasters needs the bars made by makeMasterRow, and TranslateForm runs
// after every widget exists so all their texts are translated. The final updatePanel runs with
// shown_ empty, so every widget is painted once. The timer starts only in showEvent.
TDirectAccessForm::TDirectAccessForm(LuPanel& panel, const LuSeque& store, LuCueListPicker& cuePicker,
                                     std::function<void()> blackout, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint),
      panel_(panel),
      store_(store),
      cuePicker_(cuePicker),
      blackout_(std::move(blackout)) {
  InstallTrackBarAccessibility();
  setObjectName("TDirectAccessForm");
  setWindowTitle("Control panel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(makeMasterRow());
  layout->addWidget(makeCueGroup());
  layout->addWidget(makeSequenceGroup(), 1);
  makeMenus();
  connectMasters();
  TranslateForm(this);
  updateTimer_.setObjectName("PanelUpdateTimer");
  updateTimer_.setInterval(kUpdateMs);
  connect(&updateTimer_, &QTimer::timeout, this, &TDirectAccessForm::updatePanel);
  resize(1100, 640);
  updatePanel();
}

TDirectAccessForm::~TDirectAccessForm() = default;

// RefreshPanel recaptions and darkens the buttons in the model; the repaint then puts that on
// screen.
void TDirectAccessForm::refreshPanel() {
  panel_.RefreshPanel();
  updatePanel();
}

// paint diffs against shown_, so shown_ may be replaced only after painting.
void TDirectAccessForm::updatePanel() {
  PanelView view = panel_.Update();
  paint(view);
  shown_ = std::move(view);
}

void TDirectAccessForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateTimer_.start();
  refreshPanel();
}

// Stopping the timer means LuPanel::Update is not polled while the window is hidden.
void TDirectAccessForm::hideEvent(QHideEvent* event) {
  updateTimer_.stop();
  QWidget::hideEvent(event);
}

QWidget* TDirectAccessForm::makeMasterRow() {
  auto* row = new QWidget(this);
  row->setObjectName("MasterRow");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* start = toolButton("StartBtn", "Start", row);
  auto* stop = toolButton("StopBtn", "Stop", row);
  auto* pause = toolButton("PauseBtn", "Pause", row);
  auto* blackout = toolButton("BlackoutBtn", "Blackout", row);
  // Intensity and amplitude run 0..100 and start at 100; speed runs -100..100 from 0 and is split
  // into partitions of 10.
  intensityBar_ = trackBar("MasterIntensityTBar", 0, 100, 100, row);
  modeButton_ = toolButton("IntensityModeBtn", "AUTO", row);
  modeButton_->setCheckable(true);
  auto* manualOff = toolButton("ManualOffBtn", "Manual OFF", row);
  speedBar_ = trackBar("GlobalSpeedTBar", -100, 100, 0, row);
  speedBar_->setPartition(10);
  amplitudeBar_ = trackBar("GenAmplitudeTBar", 0, 100, 100, row);
  for (QWidget* control : std::initializer_list<QWidget*>{start, stop, pause, blackout, intensityBar_, modeButton_,
                                                          manualOff, speedBar_, amplitudeBar_})
    layout->addWidget(control);
  layout->addStretch();
  // Start, Stop and Pause do not repaint here; the next timer tick shows their effect.
  connect(start, &QToolButton::clicked, this, [this] { panel_.Start(); });
  connect(stop, &QToolButton::clicked, this, [this] { panel_.Stop(); });
  connect(pause, &QToolButton::clicked, this, [this] { panel_.Pause(); });
  connect(blackout, &QToolButton::clicked, this, [this] { blackout_(); });
  // ManualOff repaints at once but does not emit liveChanged.
  connect(manualOff, &QToolButton::clicked, this, [this] {
    panel_.ManualOff();
    updatePanel();
  });
  return row;
}

QWidget* TDirectAccessForm::makeCueGroup() {
  auto* group = new QGroupBox("CUE", this);
  group->setObjectName("CueGroup");
  auto* layout = new QVBoxLayout(group);
  auto* pages = new QHBoxLayout;
  // A QButtonGroup is exclusive by default, so only one page button stays checked.
  auto* exclusive = new QButtonGroup(group);
  for (std::size_t page = 0; page < kPanelPages; ++page) {
    // A null-terminated one-letter string, so page 0 gives "A" and page 2 gives "C", used for both
    // the text and the object name.
    const char letter[] = {static_cast<char>('A' + page), '\0'};
    auto* button = toolButton(qPrintable(QStringLiteral("CuePage%1Btn").arg(letter)), letter, group);
    button->setCheckable(true);
    button->setChecked(page == 0);
    exclusive->addButton(button);
    pages->addWidget(button);
    cuePages_[page] = button;
    connect(button, &QToolButton::clicked, this, [this, page] {
      panel_.SelectCuePage(page);
      updatePanel();
    });
  }
  pages->addStretch();
  layout->addLayout(pages);
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  for (std::size_t cell = 0; cell < kCueCells; ++cell) {
    auto* button = new TPanelCell(kCueColour, tr8("Cue") + " " + QString::number(cell + 1), group);
    button->setObjectName(QStringLiteral("CueCell%1").arg(cell + 1));
    // The grid has 16 columns: cell 17 goes to row 1, column 1, and its label reads "Cue 18".
    grid->addWidget(button, static_cast<int>(cell / 16), static_cast<int>(cell % 16));
    cueCells_[cell] = button;
    // PressCue's result decides whether liveChanged is emitted.
    connect(button, &TPanelCell::pressed, this, [this, cell] { afterLiveChange(panel_.PressCue(cell)); });
    connect(button, &TPanelCell::menuRequested, this, [this, cell](QPoint at) { cueMenu(cell, at); });
  }
  layout->addLayout(grid);
  return group;
}

QWidget* TDirectAccessForm::makeSequenceGroup() {
  auto* group = new QGroupBox("Sequences", this);
  group->setObjectName("SequencesGroup");
  zoneColumns_ = new QHBoxLayout(group);
  zoneColumns_->setSpacing(2);
  // Each column starts with stretch 1. paintWidths later replaces it with the zone's width
  // percent, using the zone index as the layout index, since nothing else is added to this layout.
  for (std::size_t zone = 0; zone < kZones; ++zone) zoneColumns_->addWidget(makeZoneColumn(zone), 1);
  return group;
}

QWidget* TDirectAccessForm::makeZoneColumn(std::size_t zone) {
  const QString number = QString::number(zone + 1);
  auto* column = new QWidget(this);
  column->setObjectName("Zone" + number + "Column");
  // The Ignored horizontal policy lets the stretch factors alone set the column widths, whatever
  // the contents ask for.
  column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  ZoneWidgets& widgets = zones_[zone];

  auto* selector = new QHBoxLayout;
  auto* previous = toolButton(qPrintable("Zone" + number + "PrevBtn"), "-", column);
  previous->setAccessibleName(zoneLabel(zone) + ": " + tr8("Previous page"));
  widgets.page = new QLabel("A", column);
  widgets.page->setObjectName("Zone" + number + "PageLabel");
  widgets.page->setAlignment(Qt::AlignCenter);
  auto* next = toolButton(qPrintable("Zone" + number + "NextBtn"), "+", column);
  next->setAccessibleName(zoneLabel(zone) + ": " + tr8("Next page"));
  selector->addWidget(previous);
  selector->addWidget(widgets.page, 1);
  selector->addWidget(next);
  layout->addLayout(selector);
  connect(previous, &QToolButton::clicked, this, [this, zone] {
    panel_.PreviousZonePage(zone);
    updatePanel();
  });
  connect(next, &QToolButton::clicked, this, [this, zone] {
    panel_.NextZonePage(zone);
    updatePanel();
  });

  widgets.name = new TZoneNameCell(zoneLabel(zone), column);
  widgets.name->setObjectName("Zone" + number + "NameCell");
  layout->addWidget(widgets.name);
  connect(widgets.name, &TZoneNameCell::clicked, this, [this, zone] { openZoneDialog(zone); });
  connect(widgets.name, &TZoneNameCell::renameRequested, this, [this, zone](QPoint at) { renameZone(zone, at); });

  widgets.playing = new QLabel(column);
  widgets.playing->setObjectName("Zone" + number + "PlayingLabel");
  widgets.playing->setAlignment(Qt::AlignCenter);
  layout->addWidget(widgets.playing);

  // Zones 0, 2, 4 and so on get the even colour, although they are labelled Zone 1, 3, 5.
  const QColor colour = zone % 2 == 0 ? kEvenZoneColour : kOddZoneColour;
  for (std::size_t row = 0; row < kZoneRows; ++row) {
    auto* cell = new TPanelCell(colour, zoneLabel(zone) + " " + tr8("Sequence") + " " + QString::number(row + 1), column);
    cell->setObjectName(QStringLiteral("SeqCell%1_%2").arg(zone + 1).arg(row + 1));
    layout->addWidget(cell, 1);
    widgets.cells[row] = cell;
    // Presses and releases both go to the panel, because a flash button plays only while held and
    // its release can change the live cue as well.
    connect(cell, &TPanelCell::pressed, this, [this, zone, row] { afterLiveChange(panel_.PressSequence(zone, row)); });
    connect(cell, &TPanelCell::released, this,
            [this, zone, row] { afterLiveChange(panel_.ReleaseSequence(zone, row)); });
    connect(cell, &TPanelCell::menuRequested, this, [this, zone, row](QPoint at) { sequenceMenu(zone, row, at); });
  }
  return column;
}

void TDirectAccessForm::connectMasters() {
  // Each bar change goes straight to the panel and repaints. paintMasters blocks these signals
  // while it moves the bars, so repainting does not loop back here.
  connect(intensityBar_, &TPTrackBar::OnChange, this, [this] {
    panel_.SetMasterIntensity(intensityBar_->Position());
    updatePanel();
  });
  connect(modeButton_, &QToolButton::clicked, this, [this] {
    panel_.ToggleIntensityMode();
    updatePanel();
  });
  connect(speedBar_, &TPTrackBar::OnChange, this, [this] {
    panel_.SetGlobalSpeed(speedBar_->Position());
    updatePanel();
  });
  connect(amplitudeBar_, &TPTrackBar::OnChange, this, [this] {
    panel_.SetGenAmplitude(amplitudeBar_->Position());
    updatePanel();
  });
}

// The repaint happens even when nothing changed, so a lit state the press toggled locally is put
// back to the model's.
void TDirectAccessForm::afterLiveChange(bool changed) {
  updatePanel();
  if (changed) Q_EMIT liveChanged();
}

// Both menus are built once and reused. Their handlers read menuZone_ and menuCell_, which cueMenu
// and sequenceMenu set before each exec.
void TDirectAccessForm::makeMenus() {
  cueMenu_ = new QMenu(this);
  cueMenu_->setObjectName("CueMenu");
  QAction* cue = cueMenu_->addAction("Cue");
  cue->setObjectName("CueItem");
  removeCue_ = cueMenu_->addAction("Remove");
  removeCue_->setObjectName("RemoveCueItem");
  connect(cue, &QAction::triggered, this, &TDirectAccessForm::pickCue);
  connect(removeCue_, &QAction::triggered, this, [this] {
    panel_.RemoveCue(menuCell_);
    updatePanel();
  });

  sequenceMenu_ = new QMenu(this);
  sequenceMenu_->setObjectName("SequenceMenu");
  QAction* sequence = sequenceMenu_->addAction("Sequence");
  sequence->setObjectName("SequenceItem");
  flash_ = sequenceMenu_->addAction("Flash");
  flash_->setObjectName("FlashItem");
  flash_->setCheckable(true);
  music_ = sequenceMenu_->addMenu("Music");
  music_->setObjectName("MusicMenu");
  // The action group is exclusive by default, so only one music item can be checked.
  auto* musicGroup = new QActionGroup(music_);
  for (std::size_t item = 0; item < kMusicItems.size(); ++item) {
    QAction* action = music_->addAction(kMusicItems[item].text);
    action->setObjectName(QStringLiteral("Music%1Item").arg(kMusicItems[item].musicBits));
    action->setCheckable(true);
    musicGroup->addAction(action);
    musicItems_[item] = action;
    // Each action captures its own item's bit count by value.
    connect(action, &QAction::triggered, this,
            [this, bits = kMusicItems[item].musicBits] { panel_.SetMusicBits(menuZone_, menuCell_, bits); });
  }
  removeSequence_ = sequenceMenu_->addAction("Remove");
  removeSequence_->setObjectName("RemoveSequenceItem");
  connect(sequence, &QAction::triggered, this, &TDirectAccessForm::pickSequence);
  // Flash and music changes are not repainted here; the timer shows them.
  connect(flash_, &QAction::triggered, this, [this] { panel_.ToggleFlash(menuZone_, menuCell_); });
  connect(removeSequence_, &QAction::triggered, this, [this] {
    panel_.RemoveSequence(menuZone_, menuCell_);
    updatePanel();
  });
}

// CueMenuAt returns nothing while the button is lit, and then no menu opens. The cell and point
// are stored before exec because the actions run inside exec.
void TDirectAccessForm::cueMenu(std::size_t cell, QPoint at) {
  const std::optional<CueMenu> menu = panel_.CueMenuAt(cell);
  if (!menu) return;
  menuCell_ = cell;
  menuAt_ = at;
  removeCue_->setEnabled(menu->removeEnabled);
  cueMenu_->exec(at);
}

// menuCell_ holds the row here; it is shared with the cue menu.
void TDirectAccessForm::sequenceMenu(std::size_t zone, std::size_t row, QPoint at) {
  const std::optional<SequenceMenu> menu = panel_.SequenceMenuAt(zone, row);
  if (!menu) return;
  menuZone_ = zone;
  menuCell_ = row;
  menuAt_ = at;
  flash_->setEnabled(menu->flashEnabled);
  flash_->setChecked(menu->flashChecked);
  music_->setEnabled(menu->musicEnabled);
  // Only the item whose bits equal the menu's value is checked; a value matching no item leaves
  // them all unchecked.
  for (std::size_t item = 0; item < kMusicItems.size(); ++item)
    musicItems_[item]->setChecked(kMusicItems[item].musicBits == menu->musicBits);
  removeSequence_->setEnabled(menu->removeEnabled);
  sequenceMenu_->exec(at);
}

// The picker opens with its top at the menu's point. The chosen index is checked against the
// store's size before use, and the panel gets the cue's number, not its index.
void TDirectAccessForm::pickCue() {
  TCueListForm picker(store_, cuePicker_, this);
  placeAt(picker, menuAt_, false);
  if (picker.exec() != QDialog::Accepted || !picker.chosen() || *picker.chosen() >= store_.cues.size()) return;
  panel_.AssignCue(menuCell_, store_.cues[*picker.chosen()].number);
  updatePanel();
}

// The sequence picker opens with its bottom at the menu's point; the rest matches pickCue.
void TDirectAccessForm::pickSequence() {
  TSeqListForm picker(store_, this);
  placeAt(picker, menuAt_, true);
  if (picker.exec() != QDialog::Accepted || !picker.chosen() || *picker.chosen() >= store_.sequences.size()) return;
  panel_.AssignSequence(menuZone_, menuCell_, store_.sequences[*picker.chosen()]->number);
  updatePanel();
}

// EditZoneName may decline, and then no editor opens. The editor's length limit comes from the
// request.
void TDirectAccessForm::renameZone(std::size_t zone, QPoint at) {
  const std::optional<ZoneNameRequest> request = panel_.EditZoneName(zone);
  if (!request) return;
  std::string text = request->text;
  TNameForm editor(this, text, static_cast<int>(request->maxLength));
  placeAt(editor, at, false);
  // Any result other than 1 leaves the name as it was.
  if (editor.exec() != 1) return;
  panel_.RenameZone(zone, text);
  updatePanel();
}

// The form takes ownership of the dialog model. It is parented to this window, shown without
// blocking and centred on the cursor.
void TDirectAccessForm::openZoneDialog(std::size_t zone) {
  std::optional<LuZoneDialog> dialog = panel_.OpenZoneDialog(zone);
  if (!dialog) return;
  auto* form = new TSpeedIntensityForm(std::move(*dialog), this);
  form->setObjectName("TSpeedIntensityForm");
  form->adjustSize();
  const QPoint at = QCursor::pos();
  form->move(at.x() - form->width() / 2, at.y() - form->height() / 2);
  form->show();
  form->activateWindow();
}

// Before the first paint, before is null, so every cell is drawn.
void TDirectAccessForm::paint(const PanelView& view) {
  const PanelView* before = shown_ ? &*shown_ : nullptr;
  // The page letter maps to an index, 'C' to 2. An index outside the pages leaves the page buttons
  // alone.
  const std::size_t page = static_cast<std::size_t>(view.cuePageLetter - 'A');
  if (page < kPanelPages && !cuePages_[page]->isChecked()) cuePages_[page]->setChecked(true);
  for (std::size_t cell = 0; cell < kCueCells; ++cell) {
    const CellView& shown = view.cueCells[cell];
    // A cell is skipped only when its view is unchanged and its checked state already matches lit,
    // so a cell toggled by its own click is still redrawn.
    if (before && before->cueCells[cell] == shown && cueCells_[cell]->isChecked() == shown.lit) continue;
    cueCells_[cell]->showCell(toQ(shown.caption), shown.lit);
  }
  for (std::size_t zone = 0; zone < kZones; ++zone)
    paintZone(zone, view.zones[zone], before ? &before->zones[zone] : nullptr);
  paintMasters(view);
  paintWidths(view);
}

void TDirectAccessForm::paintZone(std::size_t zone, const ZoneView& view, const ZoneView* before) {
  ZoneWidgets& widgets = zones_[zone];
  // The page label and the playing label are set only on change; the name cell always receives the
  // view.
  if (!before || before->pageLetter != view.pageLetter) widgets.page->setText(QString(QChar(view.pageLetter)));
  if (!before || before->playing != view.playing) widgets.playing->setText(toQ(view.playing));
  widgets.name->showZone(view);
  for (std::size_t row = 0; row < kZoneRows; ++row) {
    const CellView& shown = view.cells[row];
    if (before && before->cells[row] == shown && widgets.cells[row]->isChecked() == shown.lit) continue;
    widgets.cells[row]->showCell(toQ(shown.caption), shown.lit);
  }
}

// Only the four values are compared. The captions are repainted whenever any of them changes.
void TDirectAccessForm::paintMasters(const PanelView& view) {
  const auto showBar = [](TPTrackBar& bar, int position, const Caption& caption) {
    // Without the blocker, setPosition would fire OnChange and write the shown value back into the
    // panel.
    const QSignalBlocker detached(bar);
    if (bar.Position() != position) bar.setPosition(position);
    const QString text = captionText(caption);
    if (bar.Caption() != text) bar.setCaption(text);
  };
  if (shown_ && shown_->masterIntensity == view.masterIntensity && shown_->speed == view.speed &&
      shown_->genAmplitude == view.genAmplitude && shown_->mode == view.mode)
    return;
  showBar(*intensityBar_, view.masterIntensity, view.masterIntensityCaption);
  showBar(*speedBar_, view.speed, view.speedCaption);
  showBar(*amplitudeBar_, view.genAmplitude, view.genAmplitudeCaption);
  modeButton_->setText(captionText(view.modeCaption));
  modeButton_->setChecked(view.mode == IntensityMode::Manual);
}

// The widths act as relative stretch factors, so their sum need not be 100.
void TDirectAccessForm::paintWidths(const PanelView& view) {
  for (std::size_t zone = 0; zone < kZones; ++zone) {
    const int width = view.zones[zone].widthPercent;
    if (shown_ && shown_->zones[zone].widthPercent == width) continue;
    zoneColumns_->setStretch(static_cast<int>(zone), width);
  }
}
