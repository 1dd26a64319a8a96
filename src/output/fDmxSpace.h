#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "output/DmxImage.h"

class QTableWidget;

// "DMX space": the 1024 values being sent, after blackout, as two grids of ten columns.
class TDmxSpaceForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRefreshMs = 50;

  // sentFrame: the frame the output tick sent last.
  TDmxSpaceForm(std::function<DmxImage::Values()> sentFrame, QWidget* owner);

  void refreshNow();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTableWidget* makeGrid(int universe);

  std::function<DmxImage::Values()> sentFrame_;
  std::array<QTableWidget*, 2> grids_{};
  std::optional<DmxImage::Values> shown_;
  QTimer timer_;
};
