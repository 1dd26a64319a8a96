#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "library/Device.h"

// The named child, or a fatal test error naming what is missing.
template <class Widget>
Widget& childOf(QWidget& parent, const QString& name) {
  auto* child = parent.findChild<Widget*>(name);
  if (child == nullptr) qFatal("no %s named %s", Widget::staticMetaObject.className(), qPrintable(name));
  return *child;
}

// Shows the window and makes it the active one, so edits take the focus as a user's would.
[[nodiscard]] bool showActive(QWidget& window);

// How the user finishes typing into an edit.
enum class Finish { Enter, Tab };

// Types the text over the edit's contents and finishes as told.
void typeInto(QLineEdit& edit, const QString& text, Finish finish);
void typeInto(QWidget& page, const QString& editName, const QString& text, Finish finish = Finish::Tab);

// What a screen reader finds wrong with the window: an interactive control without a name, or two
// with the same name. Empty when none.
QStringList accessibilityProblems(QWidget& window);
// The check box's checked state as the accessibility bridge reports it.
bool accessiblyChecked(QWidget& checkBox);
// Runs the control's default accessibility action (a check box's toggle, a button's press).
void actAccessibly(QWidget& control);

// The demo show's 16-bit moving-head spot, as the build makes it.
LuDevice demoSpot();
// The demo show's CMY wash.
LuDevice demoWash();
