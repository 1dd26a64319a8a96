/*
 * Declares a pad widget that holds one value per axis, each in a TrackRange that keeps the
 * position inside min..max and the mouse step inside the span, and exposes them as Qt properties.
 * Changes on either axis are reported by the single argument-free OnChange signal, so listeners
 * read PositionX and PositionY back. knobCentre turns a value pair into widget coordinates. The
 * travel and LinearMap fields hold the geometry that the private helpers share for painting and
 * pointer input, and bitmap_ holds the cached picture. Axis direction follows MinimumAtLeft and
 * MinimumAtTop.
 */
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include "controls/LinearMap.h"
#include "controls/TrackRange.h"

// A two-axis pad with a round knob (pan and tilt). Like the track bar it paints into an
// off-screen pixmap rebuilt on every change and copied on paint.
class TPTrackPad : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int PositionX READ PositionX)
  Q_PROPERTY(int PositionY READ PositionY)
  Q_PROPERTY(int MinX READ MinX WRITE setMinX)
  Q_PROPERTY(int MaxX READ MaxX WRITE setMaxX)
  Q_PROPERTY(int MinY READ MinY WRITE setMinY)
  Q_PROPERTY(int MaxY READ MaxY WRITE setMaxY)
  Q_PROPERTY(int SliderSize READ SliderSize WRITE setSliderSize)
  Q_PROPERTY(bool MinimumAtLeft READ MinimumAtLeft WRITE setMinimumAtLeft)
  Q_PROPERTY(bool MinimumAtTop READ MinimumAtTop WRITE setMinimumAtTop)
  Q_PROPERTY(int MouseStepX READ MouseStepX WRITE setMouseStepX)
  Q_PROPERTY(int MouseStepY READ MouseStepY WRITE setMouseStepY)
  Q_PROPERTY(int CrossWidth READ CrossWidth WRITE setCrossWidth)
  Q_PROPERTY(QColor CrossColor READ CrossColor WRITE setCrossColor)
  Q_PROPERTY(int MeshX READ MeshX WRITE setMeshX)
  Q_PROPERTY(int MeshY READ MeshY WRITE setMeshY)
  Q_PROPERTY(QColor MeshColor READ MeshColor WRITE setMeshColor)

 public:
  explicit TPTrackPad(QWidget* parent = nullptr);

  // Reads straight from the axis's TrackRange, whose setters keep the position within min..max.
  int PositionX() const { return x_.position; }
  int PositionY() const { return y_.position; }
  void setPosition(int x, int y);
  int MinX() const { return x_.min; }
  void setMinX(int value);
  int MaxX() const { return x_.max; }
  void setMaxX(int value);
  int MinY() const { return y_.min; }
  void setMinY(int value);
  int MaxY() const { return y_.max; }
  void setMaxY(int value);
  int SliderSize() const { return sliderSize_; }
  void setSliderSize(int value);
  bool MinimumAtLeft() const { return minimumAtLeft_; }
  void setMinimumAtLeft(bool value);
  bool MinimumAtTop() const { return minimumAtTop_; }
  void setMinimumAtTop(bool value);
  int MouseStepX() const { return x_.mouseStep; }
  void setMouseStepX(int value);
  int MouseStepY() const { return y_.mouseStep; }
  void setMouseStepY(int value);
  int CrossWidth() const { return crossWidth_; }
  void setCrossWidth(int value);
  QColor CrossColor() const { return crossColor_; }
  void setCrossColor(const QColor& value);
  int MeshX() const { return meshX_; }
  void setMeshX(int value);
  int MeshY() const { return meshY_; }
  void setMeshY(int value);
  QColor MeshColor() const { return meshColor_; }
  void setMeshColor(const QColor& value);

  // Where the knob's centre sits for a pair of values, in the control's coordinates.
  QPoint knobCentre(int x, int y) const;

 Q_SIGNALS:
  // Carries no values; TrackPadAccessible reads both PositionX and PositionY on each emission and
  // announces both axes.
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
  void redraw();
  void drawMesh(QPainter& painter) const;
  void drawCross(QPainter& painter) const;
  void drawKnob(QPainter& painter) const;
  // True as soon as either axis has a positive mouse step. A step of 0 on both axes, the default,
  // makes it false.
  bool relative() const { return x_.mouseStep > 0 || y_.mouseStep > 0; }
  // The sign is +1 when the minimum is on the left and -1 otherwise. It is returned as long long
  // so that multiplying it by an int offset is done in 64-bit arithmetic, the type moveBy takes.
  long long directionX() const { return minimumAtLeft_ ? 1 : -1; }
  long long directionY() const { return minimumAtTop_ ? 1 : -1; }
  void moveBy(long long dx, long long dy);
  void pinCursorOnKnob(const QPoint& pointer);

  // Width of the frame around the pad, in pixels.
  static constexpr int kBorder = 1;

  // Default knob size is 17 pixels.
  int sliderSize_ = 17;
  // Each axis starts with TrackRange's defaults: 0..255, position 0, mouse step 0.
  TrackRange x_;
  TrackRange y_;
  bool minimumAtLeft_ = true;
  bool minimumAtTop_ = true;
  int crossWidth_ = 0;
  QColor crossColor_ = Qt::black;
  int meshX_ = 0;
  int meshY_ = 0;
  QColor meshColor_ = Qt::black;

  // Pixel ends of the knob's travel on each axis, kept as fields so painting and pointer handling
  // share one geometry.
  int travelStartX_ = 0;
  int travelEndX_ = 0;
  int travelStartY_ = 0;
  int travelEndY_ = 0;
  // Kept in pairs per axis, value to coordinate and coordinate to value, so that painting and
  // dragging use the same scale.
  LinearMap valueToX_;
  LinearMap valueToY_;
  LinearMap xToValue_;
  LinearMap yToValue_;

  // Set while a drag is under way; dragPoint_ keeps the pointer position that the drag refers to.
  bool dragging_ = false;
  QPoint dragPoint_;
  // The cached picture that paintEvent copies.
  QPixmap bitmap_;
};
