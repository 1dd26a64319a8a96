/*
 * Polls for the active modal widget on single-shot timers, which fire inside the modal window's
 * own event loop, and hands that widget to a callback until the callback reports it is done.
 * AnswerModal builds on this to read a window's labels and click a named button.
 */
#include "support/GuiTesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>

namespace {

// 500 tries 10 ms apart, so polling stops after about five seconds.
constexpr int kTries = 500;
constexpr int kPauseMs = 10;

void tryModal(const std::function<bool(QWidget&)>& act, int triesLeft) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && act(*modal)) return;
  if (triesLeft > 0) QTimer::singleShot(kPauseMs, [act, triesLeft] { tryModal(act, triesLeft - 1); });
}

}  // namespace

void WhenModal(std::function<bool(QWidget&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] { tryModal(act, kTries); });
}

void WhenModalShows(std::function<void(QWidget&)> act) {
  WhenModal([act = std::move(act)](QWidget& modal) {
    act(modal);
    return true;
  });
}

std::shared_ptr<const ModalSeen> AnswerModal(const QString& button) {
  auto seen = std::make_shared<ModalSeen>();
  WhenModal([button, seen](QWidget& modal) {
    auto* target = modal.findChild<QAbstractButton*>(button);
    if (target == nullptr) return false;
    // Labels are read before the click, while the window is still open.
    for (const QLabel* label : modal.findChildren<QLabel*>()) seen->texts.append(label->text());
    seen->answered = true;
    target->click();
    return true;
  });
  return seen;
}

bool SaveScreenshot(QWidget& window, const QString& name) {
  return QDir().mkpath(LUMETRA_SCREENSHOTS) && window.grab().save(QStringLiteral(LUMETRA_SCREENSHOTS "/") + name);
}
