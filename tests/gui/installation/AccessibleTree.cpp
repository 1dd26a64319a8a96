/*
 * Walks a window's accessibility tree the way a screen reader would and lists what is wrong. It
 * reports a window or operable control that has no announced name, and any name shared by two or
 * more operable controls.
 */
#include "AccessibleTree.h"

#include <QAccessible>
#include <QMap>

namespace {

// A control counts as operable by its role, or otherwise when it can take focus.
bool isOperable(const QAccessibleInterface& control) {
  switch (control.role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Table:
    case QAccessible::List:
      return true;
    default:
      return control.state().focusable;
  }
}

void walk(QAccessibleInterface& node, QMap<QString, int>& names, QStringList& problems) {
  for (int i = 0; i < node.childCount(); ++i) {
    QAccessibleInterface* child = node.child(i);
    // A missing or invisible child is skipped together with everything below it.
    if (child == nullptr || child->state().invisible) continue;
    if (isOperable(*child)) {
      const QString name = announcedName(*child);
      const QString who = child->object() != nullptr ? child->object()->objectName() : QStringLiteral("?");
      if (name.isEmpty()) problems.append(QStringLiteral("%1 has no name").arg(who));
      // A name is reported only on its second use, so three controls sharing one name give one
      // message. Empty names are counted too, but they are reported only as having no name.
      if (++names[name] == 2 && !name.isEmpty()) problems.append(QStringLiteral("\"%1\" is not unique").arg(name));
    }
    // Tables and lists are not descended, so their cells are neither checked nor counted among the
    // names.
    if (child->role() != QAccessible::Table && child->role() != QAccessible::List) walk(*child, names, problems);
  }
}

}  // namespace

QString announcedName(QAccessibleInterface& control) {
  if (control.role() == QAccessible::ComboBox) {
    const auto labels = control.relations(QAccessible::Label);
    // Only the first labelling relation is used; a combo box without one announces nothing and so
    // counts as unnamed.
    return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
  }
  return control.text(QAccessible::Name);
}

QStringList accessibilityProblems(QWidget& window) {
  QStringList problems;
  QMap<QString, int> names;
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
  if (root == nullptr) return {QStringLiteral("the window is not accessible")};
  if (root->text(QAccessible::Name).isEmpty()) problems.append(QStringLiteral("the window has no name"));
  walk(*root, names, problems);
  return problems;
}

QAccessibleInterface* accessibleChild(QWidget& window, const char* objectName) {
  auto* widget = window.findChild<QWidget*>(objectName);
  return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}
