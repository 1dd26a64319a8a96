/*
 * Implements a pick-list dialog: a two-column read-only table of one-based numbers and names, with
 * single-row selection, plus Load and Cancel buttons. Load and a double click both go to load().
 * load() hands the current row to the caller's chooser and accepts only when the chooser returns a
 * value, which chosen() then holds.
 */
#include "controls/fPickList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/GuiText.h"

TPickListForm::TPickListForm(const QString& caption, const QString& nameHeader, const char* gridName,
                             const std::vector<std::string>& names, std::size_t openingRow, Choose choose,
                             QWidget* owner)
    : QDialog(owner), choose_(std::move(choose)), grid_(new QTableWidget(this)) {
  setWindowTitle(caption);
  grid_->setObjectName(gridName);
  grid_->setAccessibleName(caption);
  grid_->setColumnCount(2);
  grid_->setRowCount(static_cast<int>(names.size()));
  // The first column heading is translated here; the caller translates the name heading.
  grid_->setHorizontalHeaderLabels({tr8("No"), nameHeader});
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Numbers are one-based for display; the chooser still receives the zero-based row.
    grid_->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::number(i + 1)));
    grid_->setItem(static_cast<int>(i), 1, new QTableWidgetItem(toQ(names[i])));
  }
  // Starting with a current cell lets Load work without a click first.
  if (!names.empty()) grid_->setCurrentCell(static_cast<int>(openingRow), 0);
  auto* loadBtn = new QPushButton(tr8("Load"), this);
  loadBtn->setObjectName("LoadBtn");
  // As the default button, Load also answers Enter.
  loadBtn->setDefault(true);
  auto* cancelBtn = new QPushButton(tr8("Cancel"), this);
  cancelBtn->setObjectName("CancelBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(loadBtn);
  buttons->addWidget(cancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);
  connect(loadBtn, &QPushButton::clicked, this, &TPickListForm::load);
  // The signal's row and column arguments are dropped; load() reads the current row instead.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &TPickListForm::load);
  connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TPickListForm::load() {
  const int row = grid_->currentRow();
  // currentRow() is -1 when the table is empty or has no current row. A chooser returning nullopt
  // leaves the dialog open.
  chosen_ = row < 0 ? std::nullopt : choose_(static_cast<std::size_t>(row));
  if (chosen_) accept();
}
