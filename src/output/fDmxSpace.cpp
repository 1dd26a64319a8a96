/*
 * A tool window that shows the last sent frame as two read-only grids of channel values, refreshed
 * by a timer only while it is visible. refreshNow reads the frame through the callback and
 * rewrites only the cells whose value changed since the previous refresh. shown_ is reset on each
 * show, so the first refresh writes every cell.
 */
#include "output/fDmxSpace.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/GuiText.h"
#include "installation/Club.h"

namespace {

constexpr int kColumns = 10;
// The extra row holds the partial tail: 512 channels give 52 rows, and the last uses only its
// first two cells.
constexpr int kRows = kUniverseSize / kColumns + 1;

}  // namespace

TDmxSpaceForm::TDmxSpaceForm(std::function<DmxImage::Values()> sentFrame, QWidget* owner)
    : QWidget(owner, Qt::Tool), sentFrame_(std::move(sentFrame)) {
  setObjectName("TDmxSpaceForm");
  setWindowTitle(tr8("DMX space"));
  auto* grids = new QHBoxLayout;
  for (int universe = 0; universe < 2; ++universe) {
    auto* box = new QGroupBox(tr8("Univers") + " " + QString::number(universe + 1), this);
    auto* layout = new QVBoxLayout(box);
    grids_[static_cast<std::size_t>(universe)] = makeGrid(universe);
    // The grid is created with the form as its parent, then moved under its group box so that the
    // box's layout can hold it.
    grids_[static_cast<std::size_t>(universe)]->setParent(box);
    layout->addWidget(grids_[static_cast<std::size_t>(universe)]);
    grids->addWidget(box);
  }
  auto* closeBtn = new QPushButton(tr8("Close"), this);
  closeBtn->setObjectName("CloseBtn");
  connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grids);
  layout->addWidget(closeBtn, 0, Qt::AlignRight);
  timer_.setInterval(kRefreshMs);
  connect(&timer_, &QTimer::timeout, this, &TDmxSpaceForm::refreshNow);
}

// Row r, column c (from 1) holds channel (r - 1) x 10 + c of the universe; the headers count.
QTableWidget* TDmxSpaceForm::makeGrid(int universe) {
  auto* grid = new QTableWidget(kRows, kColumns, this);
  grid->setObjectName(QStringLiteral("Univers%1Grid").arg(universe + 1));
  grid->setAccessibleName(tr8("Univers") + " " + QString::number(universe + 1));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList columns;
  for (int c = 1; c <= kColumns; ++c) columns << QString::number(c);
  QStringList rows;
  for (int r = 0; r < kRows; ++r) rows << QString::number(r * kColumns);
  grid->setHorizontalHeaderLabels(columns);
  grid->setVerticalHeaderLabels(rows);
  grid->horizontalHeader()->setDefaultSectionSize(36);
  grid->verticalHeader()->setDefaultSectionSize(20);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (r * kColumns + c < kUniverseSize) grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("0")));
  grid->setMinimumSize(440, 400);
  return grid;
}

void TDmxSpaceForm::refreshNow() {
  const DmxImage::Values frame = sentFrame_();
  for (std::size_t i = 0; i < frame.size(); ++i) {
    // Unchanged values are skipped; while shown_ is empty, every cell is written.
    if (shown_ && (*shown_)[i] == frame[i]) continue;
    const auto within = static_cast<int>(i % kUniverseSize);
    // Index i belongs to universe i / kUniverseSize. With 512 per universe, i = 523 is universe 1,
    // channel offset 11, row 1, column 1.
    grids_[i / kUniverseSize]->item(within / kColumns, within % kColumns)->setText(QString::number(frame[i]));
  }
  shown_ = frame;
}

void TDmxSpaceForm::showEvent(QShowEvent* event) {
  // Forgetting the shown frame makes the refresh below rewrite every cell, since the grids were
  // not updated while hidden.
  shown_.reset();
  refreshNow();
  timer_.start();
  QWidget::showEvent(event);
}

void TDmxSpaceForm::hideEvent(QHideEvent* event) {
  timer_.stop();
  QWidget::hideEvent(event);
}
