/*
 * Builds the modal message box: an optional style icon beside a wrapped plain-text label, with a
 * row of buttons below. Each button ends the dialog through done() with its MessageResult, and
 * reject maps to Cancel, so exec always returns one of those values. The owner is kept in a global
 * QPointer set once by the main window. The MyMessageBox overloads create the box on the stack for
 * one exec.
 */
#include "controls/fMessageDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/MessageText.h"
#include "controls/GuiText.h"

namespace {

// A function-local static, created on first use. The QPointer clears itself if the main window is
// destroyed, and later boxes then have no owner.
QPointer<QWidget>& messageOwner() {
  static QPointer<QWidget> owner;
  return owner;
}

// Plain, and any value not listed, falls through to the application's own caption.
QString titleOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning:
      return tr8("Warning");
    case MessageKind::Error:
      return tr8("Error");
    case MessageKind::Information:
      return tr8("Information");
    case MessageKind::Confirmation:
      return tr8("Confirmation");
    case MessageKind::Plain:
      break;
  }
  return tr8("Lumetra");
}

QIcon iconOf(MessageKind kind, const QStyle& style) {
  switch (kind) {
    case MessageKind::Warning:
      return style.standardIcon(QStyle::SP_MessageBoxWarning);
    case MessageKind::Error:
      return style.standardIcon(QStyle::SP_MessageBoxCritical);
    case MessageKind::Information:
      return style.standardIcon(QStyle::SP_MessageBoxInformation);
    case MessageKind::Confirmation:
      return style.standardIcon(QStyle::SP_MessageBoxQuestion);
    case MessageKind::Plain:
      break;
  }
  return QApplication::windowIcon();
}

}  // namespace

TMyMessageDlg::TMyMessageDlg(QWidget* owner, const QString& text, MessageKind kind, unsigned buttons)
    : QDialog(owner), buttonRow_(new QHBoxLayout) {
  setWindowTitle(titleOf(kind));
  auto* icon = new QLabel(this);
  icon->setObjectName("MessageIcon");
  // The icon takes the size the style gives message-box icons.
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(iconOf(kind, *style()).pixmap(iconSize, iconSize));
  icon->setAlignment(Qt::AlignTop);
  // An empty icon label would still take room, so it is hidden when the pixmap is null.
  icon->setVisible(!icon->pixmap().isNull());
  auto* message = new QLabel(this);
  message->setObjectName("MessageText");
  // Messages carry file names and module answers, never markup.
  message->setTextFormat(Qt::PlainText);
  message->setText(text);
  message->setWordWrap(true);
  // Wrapping happens between 260 and 480 pixels, so a long message grows in height rather than
  // width.
  message->setMinimumWidth(260);
  message->setMaximumWidth(480);
  auto* content = new QHBoxLayout;
  content->addWidget(icon);
  content->addWidget(message, 1);
  auto* layout = new QVBoxLayout(this);
  // The dialog takes its layout's size and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(content);
  layout->addLayout(buttonRow_);
  // The stretch pushes the buttons to the right. Because it is item 0, the row's count is 1 just
  // before the first button is added.
  buttonRow_->addStretch();
  // Yes wins over OK. For example, ButtonYes | ButtonOk gives a single "Yes" button that returns
  // MessageResult::Yes.
  const bool yes = (buttons & ButtonYes) != 0;
  if (yes || (buttons & ButtonOk) != 0)
    addButton("YesOkBtn", yes ? tr8("Yes") : tr8("OK"), yes ? MessageResult::Yes : MessageResult::Ok);
  if ((buttons & ButtonNo) != 0) addButton("NoBtn", tr8("No"), MessageResult::No);
  if ((buttons & ButtonCancel) != 0) addButton("CancelBtn", tr8("Cancel"), MessageResult::Cancel);
}

void TMyMessageDlg::addButton(const char* objectName, const QString& caption, MessageResult result) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(objectName);
  // The first button answers Enter, as the leftmost one does in every message box.
  button->setDefault(buttonRow_->count() == 1);
  // exec returns the result passed to done().
  connect(button, &QPushButton::clicked, this, [this, result] { done(static_cast<int>(result)); });
  buttonRow_->addWidget(button);
}

// Esc and the window's close button both end here, so the box always answers.
void TMyMessageDlg::reject() { done(static_cast<int>(MessageResult::Cancel)); }

void SetMessageOwner(QWidget* mainWindow) { messageOwner() = mainWindow; }

// A dialog that was not moved centres itself on its owner's window when shown.
int MyMessageBox(const QString& text, MessageKind kind, unsigned buttons) {
  // The box lives on the stack, and exec blocks until a button, Esc or the close button ends it.
  TMyMessageDlg box(messageOwner(), text, kind, buttons);
  return box.exec();
}

int MyMessageBox(const QString& text, MessageKind kind, unsigned buttons, int top, int left) {
  TMyMessageDlg box(messageOwner(), text, kind, buttons);
  // The box is moved before exec, so the explicit position is used instead of centring.
  box.move(left, top);
  return box.exec();
}

int ShowUserMessage(const UserMessage& message) {
  // MessageText turns the model's message into the final text; the kind and button flags pass
  // through unchanged.
  return MyMessageBox(toQ(MessageText(message)), message.kind, message.buttons);
}
