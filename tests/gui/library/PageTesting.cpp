/*
 * Shared helpers for the device-page GUI tests: bringing a window up as the active one, typing
 * into line edits as a user would, and checking and driving controls through Qt's accessibility
 * interfaces. accessibilityProblems walks the accessibility tree recursively, with one set of
 * names shared across the whole window. demoSpot and demoWash load the demo library file and copy
 * one named type out of it.
 */
#include "PageTesting.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QSet>
#include <QTest>
#include <filesystem>

#include "library/Library.h"

bool showActive(QWidget& window) {
  window.show();
  window.activateWindow();
  // Returns false when the window does not become active within QTest's default timeout.
  return QTest::qWaitForWindowActive(&window);
}

void typeInto(QLineEdit& edit, const QString& text, Finish finish) {
  edit.setFocus();
  // Selecting everything and pressing Delete empties the edit first, so the new text replaces the
  // old contents instead of joining them.
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  // One key press carrying the whole text, as an input method delivers it; the test's own key
  // clicks know only Latin-1.
  QKeyEvent typing(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(&edit, &typing);
  // The finishing key makes the edit lose focus or emit its return signal, which is when the page
  // reacts to the text.
  QTest::keyClick(&edit, finish == Finish::Enter ? Qt::Key_Return : Qt::Key_Tab);
}

void typeInto(QWidget& page, const QString& editName, const QString& text, Finish finish) {
  typeInto(childOf<QLineEdit>(page, editName), text, finish);
}

namespace {

// Only controls with these roles must carry a name, and only they are checked for duplicates.
bool isInteractive(QAccessible::Role role) {
  switch (role) {
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PushButton:
    case QAccessible::EditableText:
    case QAccessible::Table:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
      return true;
    default:
      return false;
  }
}

void collectProblems(QAccessibleInterface& node, QSet<QString>& names, QStringList& problems) {
  for (int i = 0; i < node.childCount(); ++i) {
    QAccessibleInterface* child = node.child(i);
    if (child == nullptr) continue;
    if (isInteractive(child->role())) {
      const QString name = child->text(QAccessible::Name);
      // A missing QObject is reported as "?" so the message still points at a control.
      const QString what = child->object() != nullptr ? child->object()->objectName() : QStringLiteral("?");
      // Because names is shared across the whole tree, equal names in different groups still count
      // as a repeat.
      if (name.isEmpty())
        problems << what + " has no name";
      else if (names.contains(name))
        problems << what + " repeats the name \"" + name + "\"";
      names.insert(name);
      // A grid's cells are named by what they hold, which may repeat.
      if (child->role() == QAccessible::Table) continue;
    }
    // Non-interactive containers and interactive controls other than tables are searched further
    // down.
    collectProblems(*child, names, problems);
  }
}

}  // namespace

QStringList accessibilityProblems(QWidget& window) {
  QStringList problems;
  QSet<QString> names;
  if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window))
    collectProblems(*root, names, problems);
  else
    problems << "the window has no accessible interface";
  return problems;
}

bool accessiblyChecked(QWidget& checkBox) {
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&checkBox);
  // A widget without an accessible interface is reported as unchecked.
  return box != nullptr && box->state().checked;
}

void actAccessibly(QWidget& control) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&control);
  if (face == nullptr || face->actionInterface() == nullptr)
    qFatal("%s cannot be acted on", qPrintable(control.objectName()));
  QAccessibleActionInterface& actions = *face->actionInterface();
  const QStringList names = actions.actionNames();
  // Toggle is used where the control offers it and press otherwise.
  const QString action = names.contains(QAccessibleActionInterface::toggleAction())
                             ? QAccessibleActionInterface::toggleAction()
                             : QAccessibleActionInterface::pressAction();
  actions.doAction(action);
}

namespace {

LuDevice demoType(const std::string& name) {
  LuLibrary library;
  // The library is loaded fresh on each call, and the first type whose name matches is copied out.
  library.load(std::filesystem::path(LUMETRA_DEMO_FOLDER) / "library.qv7");
  for (const auto& device : library.devices)
    if (device->name == name) return *device;
  // qFatal does not return, so nothing needs to follow the loop.
  qFatal("the demo library has no type %s", name.c_str());
}

}  // namespace

LuDevice demoSpot() { return demoType("Spot 575 16-bit"); }
LuDevice demoWash() { return demoType("Wash 1200 CMY 16-bit"); }
