#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

// Runs act on the active modal window as soon as its own event loop shows it, until act says it
// is done; gives up after a few seconds so a window that never comes leaves no timer behind to
// act on a later one.
void WhenModal(std::function<bool(QWidget&)> act);
// The same for an act that is done with the first modal window it sees.
void WhenModalShows(std::function<void(QWidget&)> act);

// What the answered window showed.
struct ModalSeen {
  bool answered = false;
  QStringList texts;  // every label's text
};

// Clicks the named button of the next modal window that has one.
std::shared_ptr<const ModalSeen> AnswerModal(const QString& button);

// Saves what the window shows under the build's screenshots folder.
bool SaveScreenshot(QWidget& window, const QString& name);
