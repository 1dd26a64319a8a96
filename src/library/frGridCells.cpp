/*
 * Writes values into a QTableWidget's cells without disturbing items that the user is editing.
 * cellAt creates a missing item and sets its flags only when they differ, and ShowCell and
 * ShowCheckCell change text or check state only when it is different, so an unchanged cell emits
 * no itemChanged.
 */
#include "library/frGridCells.h"

#include <QTableWidget>

namespace {

QTableWidgetItem& cellAt(QTableWidget& grid, int row, int column, Qt::ItemFlags flags) {
  QTableWidgetItem* item = grid.item(row, column);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    grid.setItem(row, column, item);
  }
  if (item->flags() != flags) item->setFlags(flags);
  return *item;
}

}  // namespace

void ShowCell(QTableWidget& grid, int row, int column, const QString& text, Qt::ItemFlags flags) {
  QTableWidgetItem& item = cellAt(grid, row, column, flags);
  if (item.text() != text) item.setText(text);
}

void ShowCheckCell(QTableWidget& grid, int row, int column, bool checked, Qt::ItemFlags flags) {
  QTableWidgetItem& item = cellAt(grid, row, column, flags);
  const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
  // A cell without a check state has null CheckStateRole data, so it gets one set even when
  // unchecked, or no box is drawn.
  if (item.data(Qt::CheckStateRole).isNull() || item.checkState() != state) item.setCheckState(state);
}

void SelectRow(QTableWidget& grid, int row, int column) {
  // Leaving an already-current row alone keeps its open editor and the user's column.
  if (grid.currentRow() == row) return;
  grid.setCurrentCell(row, grid.currentColumn() >= 0 ? grid.currentColumn() : column);
}
