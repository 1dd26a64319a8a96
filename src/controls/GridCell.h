#pragma once

#include <QTableWidgetItem>

// A grid cell as the windows fill their tables: shown and selectable unless told otherwise.
QTableWidgetItem* GridCell(const QString& text, Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable);
