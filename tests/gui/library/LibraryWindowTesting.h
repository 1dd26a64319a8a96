#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>

#include "library/Library.h"
#include "support/FileDialogTesting.h"

class QWidget;
class TDeviceForm;

// Runs act on the device editor as soon as it shows; act closes it.
void WhenEditorShows(std::function<void(TDeviceForm&)> act);

// Clicks the named button of the widget.
void Click(QWidget& parent, const QString& buttonName);

// Makes the type's only function the shutter on channel 3, through the "Light" page.
void MakeShutterOnlyOnChannel3(TDeviceForm& editor);

// A library of the given types, in that order, with ids from 1.
LuLibrary LibraryOf(const std::vector<LuDevice>& types);

class QTableWidget;

// Types into the grid's cell through its editor and commits with Enter; the window must be active.
void TypeIntoCell(QTableWidget& grid, int row, int column, const QString& text);
// The texts of a grid's column, top to bottom.
QStringList ColumnOf(const QTableWidget& grid, int column);
