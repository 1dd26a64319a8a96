/*
 * Helpers that drive the library window's device editor and value grids as a user would, through
 * focus, mouse clicks and keystrokes rather than by setting data directly. WhenEditorShows passes
 * a predicate to WhenModal that runs the caller's action only on an active TDeviceForm. The grid
 * helpers type through the cell's own line-edit editor and read texts back one column at a time.
 */
#include "LibraryWindowTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "PageTesting.h"
#include "controls/GuiText.h"
#include "library/fDevice.h"
#include "support/GuiTesting.h"

void WhenEditorShows(std::function<void(TDeviceForm&)> act) {
  // Returns true only after act has run on an active TDeviceForm; any other modal, or an editor
  // that is not yet active, gets false and is left alone.
  WhenModal([act = std::move(act)](QWidget& modal) {
    auto* editor = qobject_cast<TDeviceForm*>(&modal);
    // Typing goes where a user's would only once the editor has the focus.
    if (editor == nullptr || !editor->isActiveWindow()) return false;
    act(*editor);
    return true;
  });
}

void Click(QWidget& parent, const QString& buttonName) {
  QTest::mouseClick(&childOf<QAbstractButton>(parent, buttonName), Qt::LeftButton);
}

void MakeShutterOnlyOnChannel3(TDeviceForm& editor) {
  // The light settings are on the page at index 1, so that page is shown before its check boxes
  // and edits are reached.
  editor.showPage(1);
  QWidget& light = childOf<QWidget>(editor, "LightPage");
  // Clearing intensity and strobe leaves the shutter as the type's only active light function.
  for (const char* box : {"IntensityActiveChk", "StrobeActiveChk"}) childOf<QCheckBox>(light, box).setChecked(false);
  childOf<QCheckBox>(light, "ShutterActiveChk").setChecked(true);
  // The default Tab finish leaves the edit, so the page takes the channel before the caller goes
  // on.
  typeInto(light, "ShutterChannelEdit", "3");
}

LuLibrary LibraryOf(const std::vector<LuDevice>& types) {
  LuLibrary library;
  for (const LuDevice& type : types) library.add(type);
  return library;
}

void TypeIntoCell(QTableWidget& grid, int row, int column, const QString& text) {
  grid.setFocus();
  // The focus and current cell are set before editItem so the editor opens on that cell with the
  // focus, and can then be found as the application's focus widget.
  grid.setCurrentCell(row, column);
  grid.editItem(grid.item(row, column));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  // A cell without an item or without a line-edit editor stops the whole test at once.
  if (editor == nullptr) qFatal("the cell %d,%d opens no editor", row, column);
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClicks(editor, text);
  // The guarded pointer becomes null if the grid deletes the editor on commit, so the wait below
  // never reads a deleted widget.
  const QPointer<QLineEdit> open(editor);
  QTest::keyClick(editor, Qt::Key_Return);
  // The grid commits and closes its editor a moment after Enter.
  if (!QTest::qWaitFor([&] { return open.isNull() || !open->isVisible(); })) qFatal("the cell editor stays open");
  // What the grid does once the editor is gone.
  QCoreApplication::processEvents();
}

QStringList ColumnOf(const QTableWidget& grid, int column) {
  QStringList texts;
  // A cell without an item gives an empty string, so the list always has rowCount entries.
  for (int row = 0; row < grid.rowCount(); ++row)
    texts << (grid.item(row, column) != nullptr ? grid.item(row, column)->text() : QString());
  return texts;
}
