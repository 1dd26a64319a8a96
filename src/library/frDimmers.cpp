/*
 * Shows the type's dimmer entries in a grid, one row per entry, and sends every cell edit, add and
 * remove through the LuDimmersEdit binding. fillGrid rewrites the grid from dimmers_ and sets
 * filling_ so that the itemChanged signals it causes are ignored. The user's edits reach
 * DimmersGridItemChanged, which passes the cell's text to the binding and later refills the grid
 * from what the entries then hold. Add and Remove also refill, selecting the row they touched.
 */
#include "library/frDimmers.h"

#include <QHeaderView>
#include <QTimer>
#include <algorithm>

#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "library/fEditDone.h"
#include "library/frGridCells.h"
#include "ui_frDimmers.h"

namespace {

// Column indices of the grid, shared by fillGrid and DimmersGridItemChanged.
enum Column { kNumber, kName, kChannel, kMin, kMax, kIntensity };

// Base flags for every cell; only the number column is left with just these, so it cannot be
// edited.
constexpr Qt::ItemFlags kShown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

}  // namespace

TDimmersFrame::TDimmersFrame(LuDimmers& dimmers, QWidget* parent)
    : TDevicePage(parent), ui_(std::make_unique<Ui::TDimmersFrame>()), dimmers_(dimmers), edit_(dimmers) {
  ui_->setupUi(this);
  TranslateForm(this);
  ui_->DimmersGrid->setAccessibleName(tr8("Dimmers"));
  ui_->DimmersGrid->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
  // The number column is sized to fit "No.00".
  ui_->DimmersGrid->setColumnWidth(kNumber, ui_->DimmersGrid->fontMetrics().horizontalAdvance(QStringLiteral("No.00")));
  connect(ui_->AddBtn, &QPushButton::clicked, this, &TDimmersFrame::AddBtnClick);
  connect(ui_->RemoveBtn, &QPushButton::clicked, this, &TDimmersFrame::RemoveBtnClick);
  connect(ui_->DimmersGrid, &QTableWidget::itemChanged, this, &TDimmersFrame::DimmersGridItemChanged);
  refreshFromType();
}

// A cell still being edited is taken while the page is whole; the grid outlives this part of the
// page and reports its clearing to slots no longer there.
TDimmersFrame::~TDimmersFrame() {
  TakePendingEdit(*this);
  disconnect(ui_->DimmersGrid, nullptr, this, nullptr);
}

// Asks for the first row; fillGrid selects nothing when there are no entries.
void TDimmersFrame::refreshFromType() { fillGrid(0); }

void TDimmersFrame::fillGrid(std::optional<std::size_t> selectRow) {
  // Guards DimmersGridItemChanged: items changed here emit itemChanged, and those changes must not
  // go back to the binding.
  filling_ = true;
  QTableWidget& grid = *ui_->DimmersGrid;
  const int count = static_cast<int>(dimmers_.entries.size());
  // setRowCount drops surplus rows and adds empty ones, whose cells ShowCell then creates.
  grid.setRowCount(count);
  for (int row = 0; row < count; ++row) {
    const LuDimm& entry = dimmers_.entries[static_cast<std::size_t>(row)];
    // Rows are numbered from 1, so entry 0 shows 1.
    ShowCell(grid, row, kNumber, QString::number(row + 1), kShown);
    ShowCell(grid, row, kName, toQ(entry.name), kShown | Qt::ItemIsEditable);
    ShowCell(grid, row, kChannel, QString::number(entry.channel), kShown | Qt::ItemIsEditable);
    ShowCell(grid, row, kMin, QString::number(entry.min), kShown | Qt::ItemIsEditable);
    ShowCell(grid, row, kMax, QString::number(entry.max), kShown | Qt::ItemIsEditable);
    ShowCheckCell(grid, row, kIntensity, entry.intensity, kShown | Qt::ItemIsUserCheckable);
  }
  // The wanted row is clamped to the last one: removing row 2 of 3 asks for row 2, and min(2, 1)
  // selects row 1.
  if (count > 0 && selectRow) SelectRow(grid, std::min(static_cast<int>(*selectRow), count - 1), kName);
  // Add is disabled once maxEntries is reached.
  ui_->AddBtn->setEnabled(dimmers_.entries.size() < LuDimmers::maxEntries);
  ui_->RemoveBtn->setEnabled(count > 0);
  filling_ = false;
}

void TDimmersFrame::AddBtnClick() {
  const int current = ui_->DimmersGrid->currentRow();
  // With no current row the binding gets nullopt; it returns the row to select, and if it returns
  // nothing the grid is left as it was.
  const auto row = edit_.add(current < 0 ? std::nullopt : std::optional<std::size_t>(current));
  if (row) fillGrid(row);
}

void TDimmersFrame::RemoveBtnClick() {
  const int row = ui_->DimmersGrid->currentRow();
  if (row < 0) return;
  edit_.removeRow(static_cast<std::size_t>(row));
  // The removed row's index now selects the row that followed it, or the new last row through the
  // clamp in fillGrid.
  fillGrid(static_cast<std::size_t>(row));
}

// The grid is refilled once the cell's editor is gone, after a refusal has been answered.
void TDimmersFrame::DimmersGridItemChanged(QTableWidgetItem* item) {
  // Besides refills, changes to rows beyond the entries are ignored.
  if (filling_ || item->row() < 0 || item->row() >= static_cast<int>(dimmers_.entries.size())) return;
  const auto row = static_cast<std::size_t>(item->row());
  const std::string text = fromQ(item->text());
  // Only the number setters can refuse; setName returns nothing here.
  std::optional<UserMessage> refusal;
  switch (item->column()) {
    case kName:
      edit_.setName(row, text);
      break;
    case kChannel:
      refusal = edit_.setChannelText(row, text);
      break;
    case kMin:
      refusal = edit_.setMinText(row, text);
      break;
    case kMax:
      refusal = edit_.setMaxText(row, text);
      break;
    case kIntensity:
      // The binding can only toggle, so it is called only when the box differs from the entry,
      // which keeps a repeated signal from flipping the value back.
      if ((item->checkState() == Qt::Checked) != dimmers_.entries[row].intensity) edit_.toggleIntensity(row);
      break;
    default:
      return;
  }
  // The zero-delay timer runs once the signal has returned and the editor has closed; refusal and
  // row are captured by value rather than the item.
  QTimer::singleShot(0, this, [this, refusal, row] {
    if (refusal) ShowUserMessage(*refusal);
    fillGrid(row);
  });
}
