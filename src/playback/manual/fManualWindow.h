#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "playback/manual/ManualSelection.h"
#include "playback/manual/ManualWindows.h"

// The base of the manual control windows: a tool window of the main window that follows the icon
// selection. A window the user closed stays closed until it is shown again; while it is visible a
// 50 ms timer refreshes it from the DMX space, and while the sequence preview runs its controls
// are disabled.
class TManualWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRefreshMs = 50;

  // A window that starts closed waits for open() (the Reset window waits for its action).
  TManualWindow(ManualWindow kind, QWidget* owner, bool startsClosed = false);

  // The main window's update entry, called whenever the selection changes: hands the selection
  // to the window's model, renames the window when the first fixture changed, then shows or
  // hides it.
  void update(const FixtureSelection& selection);
  using QWidget::update;

  // Shows the window as the main window's action does: clears the closed flag, then the
  // selection decides, so a window without functions for it stays hidden.
  void open();
  bool closed() const { return closed_; }

  // Asked on every refresh; true while the sequence editor's preview drives the space.
  void setPreviewRunning(std::function<bool()> running) { previewRunning_ = std::move(running); }

  // One refresh now, as the timer would run it.
  void refreshNow();

 protected:
  // Gives the selection to the model; true when the first fixture changed.
  virtual bool takeSelection(const FixtureSelection& selection) = 0;
  // Reads the model's snapshot and repaints what changed, showing and hiding the groups the first
  // fixture has or lacks; the window's layout fits itself to them.
  virtual void refresh() = 0;

  const FixtureSelection& selection() const { return selection_; }

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void applyVisibility();

  ManualWindow kind_;
  FixtureSelection selection_;
  bool closed_ = false;
  std::function<bool()> previewRunning_;
  QTimer timer_;
};
