/*
 * Makes a heap-allocated table cell whose flags replace the item's defaults entirely.
 */
#include "controls/GridCell.h"

QTableWidgetItem* GridCell(const QString& text, Qt::ItemFlags flags) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(flags);
  return item;
}
