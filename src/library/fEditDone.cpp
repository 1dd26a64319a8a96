/*
 * Runs a line edit's handler when editing ends, either through focus loss or Enter, and keeps
 * Enter from reaching the dialog's default button. A filter object owned by the edit consumes the
 * key.
 */
#include "library/fEditDone.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class EnterTakes : public QObject {
 public:
  EnterTakes(QLineEdit& edit, std::function<void()> take) : QObject(&edit), take_(std::move(take)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Other keys pass through untouched. Return and Enter are consumed after take has run.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    take_();
    return true;
  }

 private:
  std::function<void()> take_;
};

}  // namespace

void WhenEditDone(QLineEdit& edit, std::function<void()> take) {
  QObject::connect(&edit, &QLineEdit::editingFinished, &edit, take);
  edit.installEventFilter(new EnterTakes(edit, std::move(take)));
}

void TakePendingEdit(QWidget& page) {
  QWidget* focused = QApplication::focusWidget();
  // Clearing the focus makes the edit report its text now, while the page and its bindings still
  // exist.
  if (focused != nullptr && page.isAncestorOf(focused)) focused->clearFocus();
}
