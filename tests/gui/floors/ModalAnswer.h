#pragma once

#include <QString>
#include <memory>

// What the answered window showed.
struct ModalSeen {
  bool answered = false;
  QString message;  // the text of its "MessageText" label, when it has one
};

// Clicks the named button of the next modal window as soon as its event loop shows it; gives up
// after a few seconds so a window that never comes leaves no timer behind for a later one.
std::shared_ptr<const ModalSeen> answerModal(const QString& buttonName);
