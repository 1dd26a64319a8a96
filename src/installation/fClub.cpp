/*
 * Qt side of the "DMX configuration" dialog: it draws the club editor's rows, DMX maps and address
 * switches, and passes grid and button events to LuClubEditor, which makes every change. After
 * each change, fillGrid rebuilds all cells from editor_.refill and restores the current row. It
 * then fits the grid width and redraws the maps and switches. filling_ mutes the grid's change
 * slots while cells are rebuilt, so the editor does not take its own refill for user edits.
 */
#include "installation/fClub.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <array>

#include "common/MessageText.h"
#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "installation/fInstall.h"
#include "installation/frAddressSwitch.h"
#include "installation/frDmxMap.h"
#include "ui_fClub.h"

namespace {

// These are minimum widths; a wider header caption widens its column.
constexpr std::array<int, kClubColumns> kColumnWidths{30, 110, 30, 38, 38, 116, 36, 36, 58, 72};
constexpr int kRowHeight = 20;
constexpr int kQuestionOffset = 100;
const QColor kSelectedGreen(0, 128, 0);

QTableWidgetItem* textCell(const std::string& text, Qt::ItemFlags flags) {
  auto* item = new QTableWidgetItem(toQ(text));
  item->setFlags(flags);
  return item;
}

QTableWidgetItem* checkCell(bool on, const QString& caption) {
  auto* item = new QTableWidgetItem;
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  item->setData(Qt::AccessibleTextRole, caption);
  return item;
}

// Channel-wise integer average: (0,0,255) and (255,255,255) give (127,127,255).
QColor between(const QColor& a, const QColor& b) {
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

}  // namespace

TClubForm::TClubForm(LuClubEditor::Context context, QWidget* owner)
    : QDialog(owner),
      ui_(std::make_unique<Ui::TClubForm>()),
      club_(context.club),
      pageCaptions_(context.pageCaptions),
      editor_(std::move(context)) {
  ui_->setupUi(this);
  TranslateForm(this);
  ui_->DevicesGrid->setAccessibleName(ui_->InstalledDevicesLabel->text());
  ui_->Universe0Map->setAccessibleName(ui_->Universe0Label->text());
  ui_->Universe1Map->setAccessibleName(ui_->Universe1Label->text());
  QHeaderView& columns = *ui_->DevicesGrid->horizontalHeader();
  // Each column takes the larger of its own width and the header's hint, so longer captions fit;
  // then the widths are fixed.
  for (int column = 0; column < kClubColumns; ++column)
    ui_->DevicesGrid->setColumnWidth(
        column, std::max(kColumnWidths[static_cast<std::size_t>(column)], columns.sectionSizeHint(column)));
  columns.setSectionResizeMode(QHeaderView::Fixed);
  ui_->DevicesGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // A viewport filter sees a press before the view handles it, so gridPressed is called before any
  // row change that the press causes.
  ui_->DevicesGrid->viewport()->installEventFilter(this);
  buildSwitches();

  connect(ui_->DevicesGrid, &QTableWidget::currentCellChanged, this, &TClubForm::DevicesGridRowChanged);
  connect(ui_->DevicesGrid, &QTableWidget::itemChanged, this, &TClubForm::DevicesGridItemChanged);
  connect(ui_->AddBtn, &QPushButton::clicked, this, &TClubForm::AddBtnClick);
  connect(ui_->RemoveBtn, &QPushButton::clicked, this, &TClubForm::RemoveBtnClick);
  connect(ui_->PropertiesBtn, &QPushButton::clicked, this, &TClubForm::PropertiesBtnClick);
  connect(ui_->CopyBtn, &QPushButton::clicked, this, &TClubForm::CopyBtnClick);
  connect(ui_->CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  fillGrid();
}

// The grid outlives this part of the window and reports its clearing to slots no longer there.
TClubForm::~TClubForm() { disconnect(ui_->DevicesGrid, nullptr, this, nullptr); }

void TClubForm::buildSwitches() {
  for (int k = 1; k <= kAddressSwitches; ++k) {
    auto* button = new TAddressSwitch(k, ui_->AddressBox);
    button->setObjectName(QStringLiteral("AddressSwitch%1").arg(k));
    // Switch k sits in column k, spanning two rows.
    ui_->AddressLayout->addWidget(button, 0, k, 2, 1);
    switches_.push_back(button);
  }
}

void TClubForm::fillGrid() {
  filling_ = true;
  QTableWidget& grid = *ui_->DevicesGrid;
  const std::vector<ClubGridRow> rows = editor_.refill();
  const bool empty = club_.count() == 0;
  // With no fixtures, the rows refill returns are shown but cannot be selected.
  const Qt::ItemFlags textFlags = empty ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  grid.setRowCount(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    for (int column = 0; column < kClubColumns; ++column) {
      // A pan or tilt column gets a checkbox only when the row has pan/tilt flags; otherwise it
      // shows that column's text.
      if (isPanTiltColumn(column) && rows[i].panTilt) {
        const bool on = (*rows[i].panTilt)[static_cast<std::size_t>(column - kPanColumn)];
        // The checkbox has no text, so the header caption serves as its accessible text.
        grid.setItem(row, column, checkCell(on, grid.horizontalHeaderItem(column)->text()));
      } else {
        grid.setItem(row, column, textCell(rows[i].texts[static_cast<std::size_t>(column)], textFlags));
      }
    }
  }
  // The editor's selection is restored after the rebuild; (-1, -1) leaves no current cell.
  if (const auto selected = editor_.selected()) {
    grid.setCurrentCell(static_cast<int>(*selected), kNameColumn);
    grid.scrollToItem(grid.currentItem());
  } else {
    grid.setCurrentCell(-1, -1);
  }
  // filling_ is cleared before the resize and redraw, which do not depend on the muted slots.
  filling_ = false;
  fitGridWidth();
  showSelection();
}

void TClubForm::showSelection() {
  const ClubMap map = editor_.map();
  const DmxMapColours colours = mapColours();
  ui_->Universe0Map->setMap(0, map, club_, colours);
  ui_->Universe1Map->setMap(1, map, club_, colours);
  const auto on = editor_.switches();
  for (std::size_t k = 0; k < switches_.size(); ++k) switches_[k]->setChecked(on[k]);
}

// Window colour for free channels; the two fixture colours stand in for the active caption and
// its gradient, which have no place in this palette.
DmxMapColours TClubForm::mapColours() const {
  const QColor free = palette().color(QPalette::Base);
  const QColor first = palette().color(QPalette::Highlight);
  // The colours are, in order: free channels, fixtures, the halfway blend of the two, and the
  // selected green.
  return {{free, first, between(first, free), kSelectedGreen}};
}

// As wide as the columns, and the scroll bar when the rows need one.
void TClubForm::fitGridWidth() {
  QTableWidget& grid = *ui_->DevicesGrid;
  // With a 500-pixel header, a 1-pixel frame and rows taller than the grid, the width becomes 500
  // + 2 + the scroll bar's hinted width.
  const int frame = 2 * grid.frameWidth();
  const int rowsHeight = grid.verticalHeader()->length() + grid.horizontalHeader()->height() + frame;
  const int scrollBar = rowsHeight > grid.height() ? grid.verticalScrollBar()->sizeHint().width() : 0;
  grid.setFixedWidth(grid.horizontalHeader()->length() + frame + scrollBar);
  placeHeaderCaptions();
}

void TClubForm::placeHeaderCaptions() {
  const QHeaderView& columns = *ui_->DevicesGrid->horizontalHeader();
  const int left = ui_->DevicesGrid->frameWidth();
  const int height = ui_->HeaderCaptions->height();
  // Spans from the left edge of the first column to the right edge of the last, shifted by the
  // frame, in header-caption coordinates.
  const auto span = [&](int first, int last) {
    const int x = left + columns.sectionViewportPosition(first);
    return QRect(x, 0, columns.sectionViewportPosition(last) + columns.sectionSize(last) + left - x, height);
  };
  ui_->InvertLabel->setGeometry(span(kPanColumn, kTiltColumn));
  ui_->SwapLabel->setGeometry(span(kSwapColumn, kSwapColumn));
}

bool TClubForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->DevicesGrid->viewport() && event->type() == QEvent::MouseButtonPress) editor_.gridPressed();
  // The press is not consumed, so the grid still handles it.
  return QDialog::eventFilter(watched, event);
}

void TClubForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A new height can change whether the scroll bar is needed, and so the width.
  fitGridWidth();
}

void TClubForm::DevicesGridRowChanged(int row) {
  if (filling_) return;
  // Row -1, which means no current cell, clears the editor's selection.
  editor_.select(row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt);
  showSelection();
}

void TClubForm::DevicesGridItemChanged(QTableWidgetItem* item) {
  // Only the pan/tilt checkboxes carry edits; other cell changes are ignored.
  if (filling_ || !isPanTiltColumn(item->column())) return;
  editor_.setPanTiltFlag(static_cast<std::size_t>(item->row()), item->column(), item->checkState() == Qt::Checked);
}

void TClubForm::AddBtnClick() {
  auto dialog = editor_.newFixtureDialog();
  if (!dialog) return;
  TInstallForm form(*dialog, pageCaptions_, this);
  // An accepted form can still give no fixture, and then the club is left as it is.
  if (form.exec() != QDialog::Accepted || !form.fixture()) return;
  editor_.install(*form.fixture(), dialog->startIndex, dialog->count);
  fillGrid();
}

void TClubForm::RemoveBtnClick() {
  const auto question = editor_.removeQuestion();
  if (!question) return;
  const QRect frame = geometry();
  // The question is placed kQuestionOffset above the window's vertical centre and kQuestionOffset
  // in from its left edge.
  const int answer = MyMessageBox(toQ(MessageText(*question)), question->kind, question->buttons,
                                  frame.top() + frame.height() / 2 - kQuestionOffset, frame.left() + kQuestionOffset);
  // Any answer but Ok leaves the club unchanged.
  if (answer != static_cast<int>(MessageResult::Ok)) return;
  editor_.removeSelected();
  fillGrid();
}

void TClubForm::PropertiesBtnClick() {
  auto dialog = editor_.propertiesDialog();
  if (!dialog) return;
  TInstallForm form(*dialog, pageCaptions_, this);
  if (form.exec() != QDialog::Accepted || !form.fixture()) return;
  editor_.applyProperties(*form.fixture());
  fillGrid();
}

void TClubForm::CopyBtnClick() {
  // The grid is refilled only when a copy was made.
  if (editor_.copySelected()) fillGrid();
}
