/*
 * Implements a two-axis pad whose knob position is a pair of values, each kept in its own range.
 * Geometry setters rebuild four linear maps, value to pixel and pixel to value for each axis, and
 * redraw the cached pixmap that paintEvent only copies. setPosition clamps both values and emits
 * OnChange once when either one moves. Each axis drags absolutely when its mouse step is zero and
 * relatively otherwise; while relative() holds, the cursor is hidden and pinned onto the knob.
 */
#include "controls/PTrackPad.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "controls/ClampedStep.h"
#include "controls/Frame3D.h"

TPTrackPad::TPTrackPad(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // The whole control comes from the pixmap, so nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(275, 275);
  updateSizeVariables();
  redraw();
}

void TPTrackPad::setPosition(int x, int y) {
  // Both axes are clamped before comparing, so OnChange fires once for the pair, and only if at
  // least one axis changed.
  const int clampedX = x_.Clamp(x);
  const int clampedY = y_.Clamp(y);
  if (clampedX == x_.position && clampedY == y_.position) return;
  x_.position = clampedX;
  y_.position = clampedY;
  Q_EMIT OnChange();
  redraw();
}

void TPTrackPad::setMinX(int value) {
  if (!x_.SetMin(value)) return;
  updateSizeVariables();
  redraw();
}

void TPTrackPad::setMaxX(int value) {
  if (!x_.SetMax(value)) return;
  updateSizeVariables();
  redraw();
}

void TPTrackPad::setMinY(int value) {
  if (!y_.SetMin(value)) return;
  updateSizeVariables();
  redraw();
}

void TPTrackPad::setMaxY(int value) {
  if (!y_.SetMax(value)) return;
  updateSizeVariables();
  redraw();
}

void TPTrackPad::setSliderSize(int value) {
  // Knob sizes are pinned to 3..64.
  const int size = std::clamp(value, 3, 64);
  if (size == sliderSize_) return;
  sliderSize_ = size;
  updateSizeVariables();
  redraw();
}

void TPTrackPad::setMinimumAtLeft(bool value) {
  if (value == minimumAtLeft_) return;
  minimumAtLeft_ = value;
  updateSizeVariables();
  redraw();
}

void TPTrackPad::setMinimumAtTop(bool value) {
  if (value == minimumAtTop_) return;
  minimumAtTop_ = value;
  updateSizeVariables();
  redraw();
}

void TPTrackPad::setMouseStepX(int value) { x_.SetMouseStep(value); }

void TPTrackPad::setMouseStepY(int value) { y_.SetMouseStep(value); }

void TPTrackPad::setCrossWidth(int value) {
  // A negative width is ignored; zero draws no cross.
  if (value < 0 || value == crossWidth_) return;
  crossWidth_ = value;
  redraw();
}

void TPTrackPad::setCrossColor(const QColor& value) {
  if (value == crossColor_) return;
  crossColor_ = value;
  redraw();
}

void TPTrackPad::setMeshX(int value) {
  // A negative count is ignored; zero draws no mesh lines on that axis.
  if (value < 0 || value == meshX_) return;
  meshX_ = value;
  redraw();
}

void TPTrackPad::setMeshY(int value) {
  if (value < 0 || value == meshY_) return;
  meshY_ = value;
  redraw();
}

void TPTrackPad::setMeshColor(const QColor& value) {
  if (value == meshColor_) return;
  meshColor_ = value;
  redraw();
}

QPoint TPTrackPad::knobCentre(int x, int y) const { return {valueToX_(x), valueToY_(y)}; }

void TPTrackPad::updateSizeVariables() {
  // Example for a pad 275 wide with knob 17: half is 8 and x travels from 9 to max(10, 275-1-8-1)
  // = 265. The +1 guarantees distinct ends, so the pixel-to-value maps never collapse to a
  // constant.
  const int half = sliderSize_ / 2;
  // A pad smaller than its knob keeps a travel of two points rather than an inverted one.
  travelStartX_ = half + kBorder;
  travelEndX_ = std::max(travelStartX_ + 1, width() - kBorder - half - 1);
  travelStartY_ = half + kBorder;
  travelEndY_ = std::max(travelStartY_ + 1, height() - kBorder - half - 1);
  // Only these local copies swap, so the travel fields stay in screen order for the mesh and cross
  // while the maps run backwards.
  auto [leftX, rightX] = std::pair(travelStartX_, travelEndX_);
  if (!minimumAtLeft_) std::swap(leftX, rightX);
  auto [topY, bottomY] = std::pair(travelStartY_, travelEndY_);
  if (!minimumAtTop_) std::swap(topY, bottomY);
  valueToX_ = LinearMap(x_.min, x_.max, leftX, rightX);
  valueToY_ = LinearMap(y_.min, y_.max, topY, bottomY);
  // With an x range of 0..100 on travel 9..265, pixel 137 gives 50 and value 50 gives pixel 137.
  xToValue_ = LinearMap(leftX, rightX, x_.min, x_.max);
  yToValue_ = LinearMap(topY, bottomY, y_.min, y_.max);
}

void TPTrackPad::redraw() {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  if (pixels.isEmpty()) return;
  if (bitmap_.size() != pixels) bitmap_ = QPixmap(pixels);
  bitmap_.setDevicePixelRatio(ratio);
  QPainter painter(&bitmap_);
  // The background, mesh, cross and frame go first; the knob comes last so it sits on top of them.
  painter.fillRect(rect(), palette().color(backgroundRole()));
  drawMesh(painter);
  drawCross(painter);
  DrawFrame3D(painter, rect(), palette(), true);
  drawKnob(painter);
  update();
}

void TPTrackPad::drawMesh(QPainter& painter) const {
  painter.setPen(meshColor_);
  if (meshX_ > 0) {
    // meshX_ equal parts give meshX_ + 1 lines; 2 parts on travel 9..265 draw lines at 9, 137 and
    // 265.
    const LinearMap column(0, meshX_, travelStartX_, travelEndX_);
    for (int i = 0; i <= meshX_; ++i) painter.drawLine(column(i), travelStartY_, column(i), travelEndY_);
  }
  if (meshY_ > 0) {
    const LinearMap row(0, meshY_, travelStartY_, travelEndY_);
    for (int i = 0; i <= meshY_; ++i) painter.drawLine(travelStartX_, row(i), travelEndX_, row(i));
  }
}

void TPTrackPad::drawCross(QPainter& painter) const {
  painter.setPen(crossColor_);
  for (int k = 0; k < crossWidth_; ++k) {
    // The cross is crossWidth_ one-pixel lines centred on the widget's middle, not on the travel.
    // Width 3 on a pad 275 wide draws columns 136, 137 and 138.
    const int x = width() / 2 + k - crossWidth_ / 2;
    const int y = height() / 2 + k - crossWidth_ / 2;
    painter.drawLine(x, travelStartY_, x, travelEndY_);
    painter.drawLine(travelStartX_, y, travelEndX_, y);
  }
}

void TPTrackPad::drawKnob(QPainter& painter) const {
  const QPoint centre = knobCentre(x_.position, y_.position);
  // Knob 17 gives radius 8, an outline 16 across centred on the knob's point.
  const double radius = (sliderSize_ - 1) / 2.0;
  const QRectF outline(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(QPalette::Button));
  // The fill is inset one pixel so the outline drawn next covers its edge.
  painter.drawEllipse(outline.adjusted(1, 1, -1, -1));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawEllipse(outline);
  painter.setPen(palette().color(QPalette::Dark));
  // Qt angles are in sixteenths of a degree. The span runs 180 degrees clockwise from 45, shading
  // the lower-right half of the light outline.
  painter.drawArc(outline, 45 * 16, -180 * 16);
}

void TPTrackPad::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, bitmap_);
}

void TPTrackPad::resizeEvent(QResizeEvent*) {
  updateSizeVariables();
  redraw();
}

void TPTrackPad::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    // The pad draws no text, so a font change only repaints.
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
      redraw();
      break;
    default:
      break;
  }
}

void TPTrackPad::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  redraw();
}

void TPTrackPad::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  redraw();
}

void TPTrackPad::moveBy(long long dx, long long dy) {
  // Each axis steps and clamps on its own, so reaching one edge does not stop motion along the
  // other.
  setPosition(ClampedStep(x_.position, dx, x_.min, x_.max), ClampedStep(y_.position, dy, y_.min, y_.max));
}

void TPTrackPad::keyPressEvent(QKeyEvent* event) {
  // Keys move by the axis's mouse step, at least 1, so an absolute axis still moves one value per
  // press. directionX() and directionY() set the sign.
  const long long stepX = directionX() * std::max(1, x_.mouseStep);
  const long long stepY = directionY() * std::max(1, y_.mouseStep);
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_H:
      moveBy(-stepX, 0);
      break;
    case Qt::Key_Right:
    case Qt::Key_L:
      moveBy(stepX, 0);
      break;
    case Qt::Key_Up:
    case Qt::Key_K:
      moveBy(0, -stepY);
      break;
    case Qt::Key_Down:
    case Qt::Key_J:
      moveBy(0, stepY);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
      // Page, Home and End are accepted but do nothing, so they do not reach the base class.
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TPTrackPad::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  setFocus(Qt::MouseFocusReason);
  const QPoint pointer = event->position().toPoint();
  // A press jumps the knob to the pointer on both axes before any relative drag begins.
  setPosition(xToValue_(pointer.x()), yToValue_(pointer.y()));
  if (!relative()) return;
  setCursor(Qt::BlankCursor);
  dragPoint_ = pointer;
}

void TPTrackPad::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pointer = event->position().toPoint();
  if (!dragging_) {
    if (cursor().shape() == Qt::BlankCursor) unsetCursor();
    return;
  }
  const QPoint moved = pointer - dragPoint_;
  // On each axis, a positive mouse step adds the step times the pixel offset since the last pinned
  // point; step 2 and 5 pixels give a change of 10, signed by directionX(). A zero step follows
  // the pointer absolutely.
  const int x = x_.mouseStep > 0 ? ClampedStep(x_.position, directionX() * x_.mouseStep * moved.x(), x_.min, x_.max)
                                : xToValue_(pointer.x());
  const int y = y_.mouseStep > 0 ? ClampedStep(y_.position, directionY() * y_.mouseStep * moved.y(), y_.min, y_.max)
                                : yToValue_(pointer.y());
  setPosition(x, y);
  if (relative()) pinCursorOnKnob(pointer);
}

// Relative axes follow the mouse's motion, not where it points, so the cursor goes back onto
// the knob along them after every step.
void TPTrackPad::pinCursorOnKnob(const QPoint& pointer) {
  const QPoint knob = knobCentre(x_.position, y_.position);
  // Only relative axes snap back to the knob. An absolute axis keeps the pointer's own coordinate,
  // so the cursor is not pulled along it.
  dragPoint_ = {x_.mouseStep > 0 ? knob.x() : pointer.x(), y_.mouseStep > 0 ? knob.y() : pointer.y()};
  const QPoint onScreen = mapToGlobal(dragPoint_);
  if (QCursor::pos() != onScreen) QCursor::setPos(onScreen);
}

void TPTrackPad::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  dragging_ = false;
  // Without a blank cursor, as after a fully absolute drag, the pointer is left where it is.
  if (cursor().shape() != Qt::BlankCursor) return;
  // The cursor reappears on the knob's final position.
  QCursor::setPos(mapToGlobal(knobCentre(x_.position, y_.position)));
  unsetCursor();
}
