#pragma once

#include <QWidget>

// One page of the device editor. It edits its part of the type under edit through the
// bindings, so there is nothing to apply; the editor refreshes it from the type whenever it is
// shown and tells it when another page is chosen.
class TDevicePage : public QWidget {
 public:
  using QWidget::QWidget;

  virtual void refreshFromType() = 0;
  virtual void leavePage() {}
};
