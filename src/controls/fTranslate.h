#pragma once

class QFileDialog;
class QWidget;

// Translates a window or frame as designed, through the current language: the window title,
// captions and tool tips of labels, buttons, group boxes and track bars, header sections, and
// the texts of the actions its menus, tool bars and pop-up menus show, each action once.
// Child windows translate themselves and are left alone; edit contents and cells are not texts
// of the design and stay as they are.
void TranslateForm(QWidget* form);
// The title and each name filter: the whole filter when it has a translation, else its
// description before the "(patterns)", which stay.
void TranslateFileDialog(QFileDialog& dialog);
