/*
 * Declares the track bar's Qt properties, read through capitalised getters, and splits its state
 * into three groups: settings written by the setters, layout derived from them by
 * updateSizeVariables and updateTextVariables, and drag state together with the cached pixmap.
 * Each setter that changes what is drawn recomputes the layout it depends on and repaints.
 */
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include "controls/LinearMap.h"
#include "controls/TrackRange.h"

// A one-axis slider with its caption drawn inside. It paints into an off-screen pixmap that is
// rebuilt on every change and copied on paint, so repaints never flicker.
class TPTrackBar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Position READ Position WRITE setPosition)
  Q_PROPERTY(int Min READ Min WRITE setMin)
  Q_PROPERTY(int Max READ Max WRITE setMax)
  Q_PROPERTY(bool Vertical READ Vertical WRITE setVertical)
  Q_PROPERTY(bool MinimumAtTopLeft READ MinimumAtTopLeft WRITE setMinimumAtTopLeft)
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(int SliderSize READ SliderSize WRITE setSliderSize)
  Q_PROPERTY(int PageSize READ PageSize WRITE setPageSize)
  Q_PROPERTY(int LineSize READ LineSize WRITE setLineSize)
  Q_PROPERTY(int MouseStep READ MouseStep WRITE setMouseStep)
  Q_PROPERTY(int Partition READ Partition WRITE setPartition)
  Q_PROPERTY(QColor PartitionColor READ PartitionColor WRITE setPartitionColor)
  Q_PROPERTY(QColor MinimumColor READ MinimumColor WRITE setMinimumColor)

 public:
  explicit TPTrackBar(QWidget* parent = nullptr);

  int Position() const { return axis_.position; }
  void setPosition(int value);
  int Min() const { return axis_.min; }
  void setMin(int value);
  int Max() const { return axis_.max; }
  void setMax(int value);
  bool Vertical() const { return vertical_; }
  void setVertical(bool value);
  bool MinimumAtTopLeft() const { return minimumAtTopLeft_; }
  void setMinimumAtTopLeft(bool value);
  QString Caption() const { return caption_; }
  void setCaption(const QString& value);
  int SliderSize() const { return sliderSize_; }
  void setSliderSize(int value);
  int PageSize() const { return pageSize_; }
  void setPageSize(int value);
  int LineSize() const { return lineSize_; }
  void setLineSize(int value);
  int MouseStep() const { return axis_.mouseStep; }
  void setMouseStep(int value);
  int Partition() const { return partition_; }
  void setPartition(int value);
  QColor PartitionColor() const { return partitionColor_; }
  void setPartitionColor(const QColor& value);
  QColor MinimumColor() const { return minimumColor_; }
  void setMinimumColor(const QColor& value);

  // Where the slider's centre sits for a value, in the control's coordinates.
  QPoint sliderCentre(int value) const;

 Q_SIGNALS:
  // Emitted from setPosition only when the clamped value differs from the old one, whether the
  // change came from code, keys, the mouse or the accessibility adapter.
  void OnChange();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void updateSizeVariables();
  void updateTextVariables();
  void redraw();
  void drawTravel(QPainter& painter) const;
  void drawPartition(QPainter& painter) const;
  void drawFrames(QPainter& painter) const;
  QRect sliderRect() const;
  int travelCoordinate(const QPoint& point) const;
  // Gives +1 when the minimum is at the top or left and -1 otherwise; key steps and relative mouse
  // steps are multiplied by it.
  long long direction() const { return minimumAtTopLeft_ ? 1 : -1; }
  void moveBy(long long delta);
  void pinCursorOnSlider();

  // Width of the frame around the control; the travel and the caption are inset by it.
  static constexpr int kBorder = 1;

  bool vertical_ = true;
  // Kept within 7..64 by setSliderSize.
  int sliderSize_ = 17;
  // Holds the position, min, max and mouse step. Positions stored through setPosition pass its
  // Clamp first.
  TrackRange axis_;
  // Page and line steps are in values, not pixels, and only positive values are accepted.
  int pageSize_ = 16;
  int lineSize_ = 1;
  bool minimumAtTopLeft_ = true;
  int partition_ = 0;
  QColor partitionColor_ = Qt::black;
  // Set from the palette's button color by the constructor.
  QColor minimumColor_;
  QString caption_;

  // The fields from here down to captionRect_ are written only by updateSizeVariables and
  // updateTextVariables.
  int sliderWidth_ = 0;
  int sliderHeight_ = 0;
  // Slider centres at the minimum and maximum values, swapped when the maximum is at the top or
  // left.
  QPoint travelStart_;
  QPoint travelEnd_;
  LinearMap valueToX_;
  LinearMap valueToY_;
  // Maps the pointer's coordinate along the travel back to a value.
  LinearMap pointerToValue_;
  QString captionText_;
  QRect captionRect_;

  // True between a left-button press and its release.
  bool dragging_ = false;
  // Reference point for relative drags, in widget coordinates.
  QPoint dragPoint_;
  // Device-pixel image of the whole control, copied whole on every paint.
  QPixmap bitmap_;
};
