#pragma once

#include <QDialog>
#include <QString>

#include "common/UserMessage.h"

class QHBoxLayout;

// The message box every message and question goes through. Its buttons are "YesOkBtn" (OK and
// Yes share one place), "NoBtn" and "CancelBtn"; closing it any other way answers Cancel.
class TMyMessageDlg : public QDialog {
  Q_OBJECT

 public:
  TMyMessageDlg(QWidget* owner, const QString& text, MessageKind kind, unsigned buttons);

  void reject() override;

 private:
  void addButton(const char* objectName, const QString& caption, MessageResult result);

  QHBoxLayout* buttonRow_;
};

// The main window, which owns the boxes and centres them; without one they centre on the screen.
void SetMessageOwner(QWidget* mainWindow);
// Shows the box modally and returns the pressed button's MessageResult value. The caller
// translates the text; the box translates its title and buttons.
int MyMessageBox(const QString& text, MessageKind kind, unsigned buttons);
// The same with the box's top-left corner at a screen position instead of centred.
int MyMessageBox(const QString& text, MessageKind kind, unsigned buttons, int top, int left);
// A model's message, its translatable pieces translated.
int ShowUserMessage(const UserMessage& message);
