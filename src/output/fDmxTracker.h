#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "output/DmxImage.h"
#include "output/DmxTracker.h"

// The tracker's drawing, kept in an image of the canvas's size so a repaint only copies it.
class TTrackerCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit TTrackerCanvas(QWidget* parent);

  void draw(const std::vector<TrackerDot>& dots);
  void clear();
  const QImage& image() const { return image_; }

 Q_SIGNALS:
  void resized(int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage image_;
};

// "DMX Tracker": a trail of the beam of each selected fixture with pan/tilt, pan across and tilt
// down, stepped every 50 ms from the last frame.
class TDmxTrackerForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kStepMs = 50;

  TDmxTrackerForm(std::function<DmxImage::Values()> lastFrame, QWidget* owner);

  void setSelection(std::vector<std::shared_ptr<LuClubDevice>> selection) { selection_ = std::move(selection); }
  void stepNow();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::function<DmxImage::Values()> lastFrame_;
  std::vector<std::shared_ptr<LuClubDevice>> selection_;
  LuDmxTracker tracker_;
  TTrackerCanvas* canvas_;
  QTimer timer_;
};
