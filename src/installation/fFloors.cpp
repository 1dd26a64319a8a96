/*
 * A dialog that lists the floor pages in a grid showing each page's number, its editable caption
 * and the count of fixtures on it. Add and Remove go through pages_, which works on
 * config_.pageCaptions, and after each change fillGrid rebuilds every row. A rename is written
 * straight into config_.pageCaptions. The filling_ flag stops the grid's own signals, raised while
 * it is refilled, from writing captions back or moving activePage_.
 */
#include "installation/fFloors.h"

#include <QKeyEvent>
#include <algorithm>

#include "controls/GridCell.h"
#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "ui_fFloors.h"

namespace {

constexpr int kNumberColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kDevicesColumn = 2;

}  // namespace

TFloorsForm::TFloorsForm(ProjectConfig& config, LuClub& club, int activePage, QWidget* owner)
    : QDialog(owner),
      ui_(std::make_unique<Ui::TFloorsForm>()),
      config_(config),
      pages_(config.pageCaptions, club),
      activePage_(activePage) {
  ui_->setupUi(this);
  TranslateForm(this);
  ui_->PagesGrid->installEventFilter(this);
  connect(ui_->AddBtn, &QPushButton::clicked, this, &TFloorsForm::AddBtnClick);
  connect(ui_->RemoveBtn, &QPushButton::clicked, this, &TFloorsForm::RemoveBtnClick);
  connect(ui_->PagesGrid, &QTableWidget::cellChanged, this, &TFloorsForm::PagesGridItemChanged);
  // The grid reports -1 when it has no current cell, and refilling moves the current cell, so both
  // cases leave activePage_ as it is.
  connect(ui_->PagesGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (!filling_ && row >= 0) activePage_ = row;
  });
  fillGrid();
}

// The grid outlives this part of the window and reports its clearing to slots no longer there.
TFloorsForm::~TFloorsForm() { disconnect(ui_->PagesGrid, nullptr, this, nullptr); }

void TFloorsForm::fillGrid() {
  filling_ = true;
  QTableWidget& grid = *ui_->PagesGrid;
  const int count = static_cast<int>(pages_.count());
  grid.setRowCount(count);
  for (int row = 0; row < count; ++row) {
    const auto page = static_cast<std::size_t>(row);
    grid.setItem(row, kNumberColumn, GridCell(QString::number(row + 1)));
    grid.setItem(row, kNameColumn,
                 GridCell(toQ(config_.pageCaptions[page]), Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable));
    grid.setItem(row, kDevicesColumn, GridCell(QString::number(pages_.fixturesOn(page)), Qt::ItemIsEnabled));
  }
  // This keeps the selection on an existing row, and std::max keeps the upper bound from going
  // below zero. For example, with 3 pages and activePage_ 3 after the last one was removed, it
  // becomes 2; with no pages it becomes 0.
  activePage_ = std::clamp(activePage_, 0, std::max(count - 1, 0));
  // Putting the current cell in the name column lets typing or Enter edit the caption.
  grid.setCurrentCell(activePage_, kNameColumn);
  filling_ = false;
}

void TFloorsForm::AddBtnClick() {
  // When add refuses, nothing changes; otherwise the new page, which is the last row, becomes
  // active.
  if (!pages_.add()) return;
  activePage_ = static_cast<int>(pages_.count()) - 1;
  fillGrid();
}

void TFloorsForm::RemoveBtnClick() {
  // remove returns a refusal text or nothing; on refusal the message is shown and the grid is left
  // untouched.
  if (const auto refusal = pages_.remove(static_cast<std::size_t>(activePage_))) {
    ShowUserMessage(*refusal);
    return;
  }
  fillGrid();
}

void TFloorsForm::PagesGridItemChanged(int row, int column) {
  // Only a user edit of a caption on an existing row reaches the config.
  if (filling_ || column != kNameColumn || row < 0 || row >= static_cast<int>(pages_.count())) return;
  config_.pageCaptions[static_cast<std::size_t>(row)] = fromQ(ui_->PagesGrid->item(row, column)->text());
}

// Enter starts editing the name as a double-click does. The editor's own Enter, which commits,
// reaches the grid too and must not open the editor again.
bool TFloorsForm::eventFilter(QObject* watched, QEvent* event) {
  QTableWidget& grid = *ui_->PagesGrid;
  if (watched == &grid && event->type() == QEvent::KeyPress && grid.indexWidget(grid.currentIndex()) == nullptr) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grid.currentRow() >= 0) {
      grid.editItem(grid.item(grid.currentRow(), kNameColumn));
      // Returning true consumes the key, so the table's own Enter handling does not run.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
