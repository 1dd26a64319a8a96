/*
 * Implements the shared life of the manual windows. update() hands a new selection to the subclass
 * model and then decides visibility from the kind, the closed flag and the selection. The show,
 * hide and close events start and stop the refresh timer and track the closed flag.
 */
#include "playback/manual/fManualWindow.h"

#include <QCloseEvent>

#include "controls/GuiText.h"
#include "controls/PTrackBarAccessible.h"

TManualWindow::TManualWindow(ManualWindow kind, QWidget* owner, bool startsClosed)
    : QWidget(owner, Qt::Tool), kind_(kind), closed_(startsClosed) {
  InstallTrackBarAccessibility();
  setWindowTitle(tr8(::windowTitle(kind)));
  timer_.setInterval(kRefreshMs);
  connect(&timer_, &QTimer::timeout, this, &TManualWindow::refreshNow);
}

void TManualWindow::update(const FixtureSelection& selection) {
  selection_ = selection;
  if (takeSelection(selection)) {
    const LuClubDevice* first = firstFixture(selection);
    setWindowTitle(first ? toQ(fixtureCaption(*first)) : tr8(::windowTitle(kind_)));
  }
  if (!selection.empty()) refresh();
  applyVisibility();
}

void TManualWindow::open() {
  closed_ = false;
  applyVisibility();
}

void TManualWindow::applyVisibility() {
  const bool shown = windowShown(kind_, closed_, selection_);
  // setVisible runs only on a real change, so no needless show or hide event restarts or stops the
  // timer.
  if (shown == isVisible()) return;
  setVisible(shown);
}

void TManualWindow::refreshNow() {
  // An unset preview callback counts as not running, so the window stays enabled.
  setEnabled(!(previewRunning_ && previewRunning_()));
  if (!selection_.empty()) refresh();
}

void TManualWindow::showEvent(QShowEvent* event) {
  closed_ = false;
  refreshNow();
  timer_.start();
  QWidget::showEvent(event);
}

void TManualWindow::hideEvent(QHideEvent* event) {
  timer_.stop();
  QWidget::hideEvent(event);
}

void TManualWindow::closeEvent(QCloseEvent* event) {
  closed_ = true;
  QWidget::closeEvent(event);
}
