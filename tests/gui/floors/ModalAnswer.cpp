/*
 * Answers the next modal window by polling on the event loop. answerModal schedules tryAnswer,
 * which clicks the named button once the active modal window has it. Until then it tries again
 * every 10 ms, up to 300 more times, about three seconds.
 */
#include "ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

constexpr int kTries = 300;
constexpr int kPauseMs = 10;

void tryAnswer(const QString& buttonName, const std::shared_ptr<ModalSeen>& seen, int triesLeft) {
  QWidget* modal = QApplication::activeModalWidget();
  auto* button = modal != nullptr ? modal->findChild<QAbstractButton*>(buttonName) : nullptr;
  if (button != nullptr) {
    // The label is read before the click, because the click can close the window.
    if (const auto* label = modal->findChild<QLabel*>("MessageText")) seen->message = label->text();
    seen->answered = true;
    button->click();
    return;
  }
  // Each retry holds a copy of the shared ModalSeen, so the caller can still read it after the
  // window has closed.
  if (triesLeft > 0)
    QTimer::singleShot(kPauseMs, [buttonName, seen, triesLeft] { tryAnswer(buttonName, seen, triesLeft - 1); });
}

}  // namespace

std::shared_ptr<const ModalSeen> answerModal(const QString& buttonName) {
  auto seen = std::make_shared<ModalSeen>();
  QTimer::singleShot(0, [buttonName, seen] { tryAnswer(buttonName, seen, kTries); });
  return seen;
}
