#include "playback/cueeditor/fCueList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/GuiText.h"

TCueListForm::TCueListForm(const LuSeque& store, LuCueListPicker& picker, QWidget* owner)
    : QDialog(owner), store_(store), picker_(picker), grid_(new QTableWidget(this)) {
  setObjectName("TCueListForm");
  setWindowTitle(tr8("Available CUEs"));
  const std::vector<std::string> names = LuCueListPicker::names(store);
  grid_->setObjectName("CuesGrid");
  grid_->setAccessibleName(tr8("Available CUEs"));
  grid_->setColumnCount(2);
  grid_->setRowCount(static_cast<int>(names.size()));
  grid_->setHorizontalHeaderLabels({tr8("No"), tr8("CUE")});
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (std::size_t i = 0; i < names.size(); ++i) {
    grid_->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::number(i + 1)));
    grid_->setItem(static_cast<int>(i), 1, new QTableWidgetItem(toQ(names[i])));
  }
  if (!names.empty()) grid_->setCurrentCell(static_cast<int>(picker_.openingRow(store)), 0);
  auto* loadBtn = new QPushButton(tr8("Load"), this);
  loadBtn->setObjectName("LoadBtn");
  loadBtn->setDefault(true);
  auto* cancelBtn = new QPushButton(tr8("Cancel"), this);
  cancelBtn->setObjectName("CancelBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(loadBtn);
  buttons->addWidget(cancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);
  connect(loadBtn, &QPushButton::clicked, this, &TCueListForm::load);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &TCueListForm::load);
  connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TCueListForm::load() {
  const int row = grid_->currentRow();
  chosen_ = row < 0 ? std::nullopt : picker_.load(static_cast<std::size_t>(row), store_);
  if (chosen_) accept();
}
