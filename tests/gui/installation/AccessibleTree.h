#pragma once

#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

// What a screen reader finds wrong with a window: every control it can operate needs a name,
// and no two may share one. Item views count as one control; their cells are not walked.
QStringList accessibilityProblems(QWidget& window);
// What a screen reader announces a control by: its name, or for a combo box, whose name is its
// value on this platform, the label it is labelled by.
QString announcedName(QAccessibleInterface& control);
// The interface of a child control, found by object name.
QAccessibleInterface* accessibleChild(QWidget& window, const char* objectName);
