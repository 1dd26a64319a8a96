/*
 * Edits one channel-value list in a grid inside a group box. The constructor wires the check box,
 * buttons and grid to slots. Each slot passes its change to edit_ and then refills the grid from
 * values_, so the grid always shows what the list holds. fillGrid raises filling_ so that its own
 * cell writes raise no edits, and it ends in showEnabled so the controls follow the list's state.
 */
#include "library/frValueList.h"

#include <QTimer>
#include <algorithm>

#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "library/fChannelDlg.h"
#include "library/frGridCells.h"
#include "library/frGroupNames.h"
#include "ui_frValueList.h"

namespace {

constexpr int kChannelColumn = 0;
constexpr int kValueColumn = 1;

}  // namespace

TValueList::TValueList(LuChValue& values, const char* caption, QWidget* parent)
    : QGroupBox(parent), ui_(std::make_unique<Ui::TValueList>()), values_(values), edit_(values) {
  ui_->setupUi(this);
  setTitle(QString::fromUtf8(caption));
  TranslateForm(this);
  NameControlsAfterGroup(*this);
  connect(ui_->ActiveChk, &QCheckBox::toggled, this, [this](bool active) {
    edit_.setActive(active);
    showEnabled();
  });
  connect(ui_->AddBtn, &QPushButton::clicked, this, &TValueList::AddBtnClick);
  connect(ui_->RemoveBtn, &QPushButton::clicked, this, &TValueList::RemoveBtnClick);
  connect(ui_->ValuesGrid, &QTableWidget::itemChanged, this, &TValueList::ValuesGridItemChanged);
  // The grid is filled only after the signals are wired, and under filling_, so that first fill
  // makes no edits.
  refreshFromList();
}

// The grid outlives this part of the list and reports its clearing to slots no longer there.
TValueList::~TValueList() { disconnect(ui_->ValuesGrid, nullptr, this, nullptr); }

void TValueList::refreshFromList() {
  // Blocked so that showing the stored flag does not run the toggled slot and write the same state
  // back through edit_.
  const QSignalBlocker quiet(ui_->ActiveChk);
  ui_->ActiveChk->setChecked(edit_.active());
  // Row 0 is asked for; fillGrid selects nothing on an empty list.
  fillGrid(0);
}

void TValueList::fillGrid(std::optional<std::size_t> selectRow) {
  filling_ = true;
  QTableWidget& grid = *ui_->ValuesGrid;
  const int count = static_cast<int>(values_.count());
  grid.setRowCount(count);
  for (int row = 0; row < count; ++row) {
    const auto pair = values_.at(static_cast<std::size_t>(row));
    ShowCell(grid, row, kChannelColumn, QString::number(pair->first), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    ShowCell(grid, row, kValueColumn, QString::number(pair->second),
             Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  }
  // The requested row is clamped to the last one. Removing row 2 of 3 leaves 2 rows, and min(2, 1)
  // selects row 1.
  if (count > 0 && selectRow) SelectRow(grid, std::min(static_cast<int>(*selectRow), count - 1), kValueColumn);
  filling_ = false;
  showEnabled();
}

void TValueList::showEnabled() {
  const bool enabled = edit_.enabled();
  ui_->ValuesGrid->setEnabled(enabled);
  ui_->AddBtn->setEnabled(enabled);
  // Remove needs a row to act on, so it stays off on an empty list even while the list is enabled.
  ui_->RemoveBtn->setEnabled(enabled && values_.count() > 0);
}

void TValueList::AddBtnClick() {
  TChannelDlgForm dialog(edit_.offeredChannels(), window());
  if (dialog.exec() != QDialog::Accepted) return;
  // add gives the new row, or nothing when no row was added; only then is the grid refilled with
  // that row selected.
  if (const auto row = edit_.add(dialog.channel())) fillGrid(row);
}

void TValueList::RemoveBtnClick() {
  const int row = ui_->ValuesGrid->currentRow();
  // currentRow is -1 when no row is current.
  if (row < 0) return;
  edit_.removeRow(static_cast<std::size_t>(row));
  fillGrid(static_cast<std::size_t>(row));
}

// The grid is refilled once the cell's editor is gone, after the refusal has been answered.
void TValueList::ValuesGridItemChanged(QTableWidgetItem* item) {
  if (filling_ || item->column() != kValueColumn) return;
  const int row = item->row();
  const auto refusal = edit_.setValueText(static_cast<std::size_t>(row), fromQ(item->text()));
  // The refusal and row are captured by value, because the queued call runs after this handler has
  // returned.
  QTimer::singleShot(0, this, [this, refusal, row] {
    if (refusal) ShowUserMessage(*refusal);
    fillGrid(static_cast<std::size_t>(row));
  });
}
