#pragma once

#include <QString>
#include <Qt>

class QTableWidget;

// Refilling a grid that the user edits: a cell is touched only where it changed, since the grid
// may be reporting a change of that very item or have its editor open on it.
void ShowCell(QTableWidget& grid, int row, int column, const QString& text, Qt::ItemFlags flags);
void ShowCheckCell(QTableWidget& grid, int row, int column, bool checked, Qt::ItemFlags flags);
// Makes the row current, keeping the column the user is in (else the given one).
void SelectRow(QTableWidget& grid, int row, int column);
