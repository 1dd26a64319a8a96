#pragma once

#include <functional>

class QLineEdit;
class QWidget;

// Calls take when the user is done with the edit: it is left, or Enter is pressed. Enter stays
// in the edit instead of going on to press the window's default button.
void WhenEditDone(QLineEdit& edit, std::function<void()> take);

// For a page's destructor: an edit that still has the focus would report what was typed only as
// the window closes, after the page's bindings are gone, so it is taken now.
void TakePendingEdit(QWidget& page);
