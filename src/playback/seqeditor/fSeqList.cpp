#include "playback/seqeditor/fSeqList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/GuiText.h"

TSeqListForm::TSeqListForm(const LuSeque& store, QWidget* owner)
    : QDialog(owner), picker_(store), grid_(new QTableWidget(this)) {
  setObjectName("TSeqListForm");
  setWindowTitle(tr8("Available sequences"));
  const std::vector<SequenceRow> rows = picker_.rows();
  grid_->setObjectName("SequencesGrid");
  grid_->setAccessibleName(tr8("Available sequences"));
  grid_->setColumnCount(2);
  grid_->setRowCount(static_cast<int>(rows.size()));
  grid_->setHorizontalHeaderLabels({tr8("No"), tr8("Name")});
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    grid_->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::number(rows[i].number)));
    grid_->setItem(static_cast<int>(i), 1, new QTableWidgetItem(toQ(rows[i].name)));
  }
  if (!rows.empty()) grid_->setCurrentCell(0, 0);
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
  connect(loadBtn, &QPushButton::clicked, this, &TSeqListForm::load);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &TSeqListForm::load);
  connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSeqListForm::load() {
  const int row = grid_->currentRow();
  chosen_ = row < 0 ? std::nullopt : picker_.load(static_cast<std::size_t>(row));
  if (chosen_) accept();
}
