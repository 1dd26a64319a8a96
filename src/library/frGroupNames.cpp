/*
 * Gives each control in a group box an accessible name that begins with the group's title. It
 * walks every descendant widget and skips any inside an item view. Each item view is named by the
 * title alone, and each button, line edit or combo box by the title and its caption, which
 * captionOf takes from the button's text or from the QLabel that has the control as its buddy.
 */
#include "library/frGroupNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

QString captionOf(QWidget& control, const QGroupBox& group) {
  if (const auto* button = qobject_cast<QAbstractButton*>(&control)) return button->text();
  for (const QLabel* label : group.findChildren<QLabel*>())
    if (label->buddy() == &control) return label->text();
  return {};
}

// A grid's own parts (headers, scroll bars) are the grid's business.
bool insideGrid(const QWidget& control, const QGroupBox& group) {
  // The climb stops at the group, so only item views inside the group count.
  for (const QWidget* parent = control.parentWidget(); parent != nullptr && parent != &group;
       parent = parent->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(parent) != nullptr) return true;
  return false;
}

}  // namespace

void NameControlsAfterGroup(QGroupBox& group) {
  const QString title = group.title();
  for (QWidget* control : group.findChildren<QWidget*>()) {
    if (insideGrid(*control, group)) continue;
    if (qobject_cast<QAbstractItemView*>(control) != nullptr) {
      control->setAccessibleName(title);
      continue;
    }
    const bool interactive = qobject_cast<QAbstractButton*>(control) != nullptr ||
                             qobject_cast<QLineEdit*>(control) != nullptr ||
                             qobject_cast<QComboBox*>(control) != nullptr;
    const QString caption = captionOf(*control, group);
    // For example, title "Shutter" and label "Ch." give "Shutter Ch."; labels and other
    // non-interactive widgets are left unnamed.
    if (interactive && !caption.isEmpty()) control->setAccessibleName(title + QLatin1Char(' ') + caption);
  }
}
