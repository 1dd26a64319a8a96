/*
 * Implements the track bar. Each setter that changes geometry recomputes the travel and the three
 * linear maps in updateSizeVariables, and text changes refresh the caption layout in
 * updateTextVariables. Either kind then repaints the pixmap through redraw, and paintEvent only
 * copies that pixmap. Every position change funnels into setPosition, which clamps the value and
 * emits OnChange only when it really moves. Mouse drags are absolute when the mouse step is zero;
 * otherwise they are relative, hiding the cursor and pinning it back onto the slider after each
 * move.
 */
#include "controls/PTrackBar.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "controls/ClampedStep.h"
#include "controls/Frame3D.h"

namespace {

// One character per line, a surrogate pair kept together.
QString stacked(const QString& text) {
  // For "ab" the result is "a\nb". A low surrogate is appended without a line break, so a
  // character outside the BMP stays whole.
  QString lines;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (i > 0 && !text.at(i).isLowSurrogate()) lines += QLatin1Char('\n');
    lines += text.at(i);
  }
  return lines;
}

}  // namespace

TPTrackBar::TPTrackBar(QWidget* parent) : QWidget(parent), minimumColor_(palette().color(QPalette::Button)) {
  setFocusPolicy(Qt::StrongFocus);
  // The whole control comes from the pixmap, so nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Both layout steps read the widget's size, so the size is set before they run.
  resize(275, 32);
  updateTextVariables();
  updateSizeVariables();
  redraw();
}

void TPTrackBar::setPosition(int value) {
  // The first check skips a repeated value. The second catches an out-of-range value that clamps
  // to the current position, so OnChange fires only on a real move.
  if (value == axis_.position) return;
  const int clamped = axis_.Clamp(value);
  if (clamped == axis_.position) return;
  axis_.position = clamped;
  Q_EMIT OnChange();
  redraw();
}

void TPTrackBar::setMin(int value) {
  // Nothing is recomputed when SetMin returns false.
  if (!axis_.SetMin(value)) return;
  updateSizeVariables();
  redraw();
}

void TPTrackBar::setMax(int value) {
  if (!axis_.SetMax(value)) return;
  updateSizeVariables();
  redraw();
}

void TPTrackBar::setVertical(bool value) {
  if (value == vertical_) return;
  vertical_ = value;
  updateTextVariables();
  updateSizeVariables();
  redraw();
}

void TPTrackBar::setMinimumAtTopLeft(bool value) {
  if (value == minimumAtTopLeft_) return;
  minimumAtTopLeft_ = value;
  updateSizeVariables();
  redraw();
}

void TPTrackBar::setCaption(const QString& value) {
  if (value == caption_) return;
  caption_ = value;
  updateTextVariables();
  redraw();
}

void TPTrackBar::setSliderSize(int value) {
  // Sizes outside 7..64 are pinned before the comparison: 3 becomes 7 and 100 becomes 64.
  const int size = std::clamp(value, 7, 64);
  if (size == sliderSize_) return;
  sliderSize_ = size;
  updateSizeVariables();
  redraw();
}

void TPTrackBar::setPageSize(int value) {
  // Zero and negative sizes are ignored, so keyboard steps keep a positive size.
  if (value > 0) pageSize_ = value;
}

void TPTrackBar::setLineSize(int value) {
  if (value > 0) lineSize_ = value;
}

// No redraw is needed here, because the mouse step only affects how later drags move the value.
void TPTrackBar::setMouseStep(int value) { axis_.SetMouseStep(value); }

void TPTrackBar::setPartition(int value) {
  // A negative partition is ignored; zero turns the marks off.
  if (value < 0 || value == partition_) return;
  partition_ = value;
  redraw();
}

void TPTrackBar::setPartitionColor(const QColor& value) {
  if (value == partitionColor_) return;
  partitionColor_ = value;
  redraw();
}

void TPTrackBar::setMinimumColor(const QColor& value) {
  if (value == minimumColor_) return;
  minimumColor_ = value;
  redraw();
}

QPoint TPTrackBar::sliderCentre(int value) const { return {valueToX_(value), valueToY_(value)}; }

void TPTrackBar::updateSizeVariables() {
  // Example for a horizontal bar 275 wide with slider 17: half is 8 and the travel runs from 9 to
  // max(9, 275-1-8-1) = 265. With range 0..100, value 50 maps to 50*2.56+9 = 137, and
  // pointerToValue_ maps pixel 137 back to 50.
  const int half = sliderSize_ / 2;
  const int start = half + kBorder;
  // A control smaller than its slider gets a travel of one point rather than an inverted one.
  if (vertical_) {
    sliderWidth_ = std::max(0, width() - 2 * kBorder);
    sliderHeight_ = sliderSize_;
    const int centreX = width() / 2;
    travelStart_ = {centreX, start};
    travelEnd_ = {centreX, std::max(start, height() - kBorder - half - 1)};
  } else {
    sliderWidth_ = sliderSize_;
    sliderHeight_ = std::max(0, height() - 2 * kBorder);
    const int centreY = height() / 2;
    travelStart_ = {start, centreY};
    travelEnd_ = {std::max(start, width() - kBorder - half - 1), centreY};
  }
  // Swapping the ends puts the maximum at the top or left; the maps built below then run backwards
  // with no further changes.
  if (!minimumAtTopLeft_) std::swap(travelStart_, travelEnd_);
  valueToX_ = LinearMap(axis_.min, axis_.max, travelStart_.x(), travelEnd_.x());
  valueToY_ = LinearMap(axis_.min, axis_.max, travelStart_.y(), travelEnd_.y());
  // With a one-point travel this map has equal source ends and returns the minimum for every
  // pointer.
  pointerToValue_ = LinearMap(travelCoordinate(travelStart_), travelCoordinate(travelEnd_), axis_.min, axis_.max);
}

void TPTrackBar::updateTextVariables() {
  // The caption area starts as the inside of the border. A horizontal caption is centred within it
  // by the drawing call.
  captionRect_ = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
  if (!vertical_) {
    captionText_ = caption_;
    return;
  }
  captionText_ = stacked(caption_);
  // A vertical stack is measured and moved down by half the spare height, which centres it even
  // though drawing aligns it to the top. For example, a rectangle 30 tall with text 10 tall moves
  // its top down by 10.
  const int textHeight = fontMetrics().boundingRect(captionRect_, Qt::AlignHCenter, captionText_).height();
  captionRect_.setTop(captionRect_.top() + (captionRect_.height() - textHeight) / 2);
}

int TPTrackBar::travelCoordinate(const QPoint& point) const { return vertical_ ? point.y() : point.x(); }

QRect TPTrackBar::sliderRect() const {
  const QPoint centre = sliderCentre(axis_.position);
  // The rectangle is centred on the value's point: a slider 17 wide at centre x 137 starts at 129.
  return {centre.x() - sliderWidth_ / 2, centre.y() - sliderHeight_ / 2, sliderWidth_, sliderHeight_};
}

void TPTrackBar::redraw() {
  // The pixmap is built in device pixels so it stays sharp on high-density screens. An empty size
  // skips drawing and keeps the old pixmap.
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  if (pixels.isEmpty()) return;
  // The pixmap is reallocated only when its pixel size changes.
  if (bitmap_.size() != pixels) bitmap_ = QPixmap(pixels);
  bitmap_.setDevicePixelRatio(ratio);
  QPainter painter(&bitmap_);
  // The order matters. The travel fill erases everything, the marks and caption go over it, and
  // the frames come last so nothing covers them.
  drawTravel(painter);
  drawPartition(painter);
  if (!captionText_.isEmpty()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect_, vertical_ ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter, captionText_);
  }
  drawFrames(painter);
  // update only schedules a paint; paintEvent then copies the finished pixmap.
  update();
}

void TPTrackBar::drawTravel(QPainter& painter) const {
  const QColor control = palette().color(backgroundRole());
  const QRect inner = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
  painter.fillRect(rect(), control);
  const QRect slider = sliderRect();
  QRect minimumPart = inner;
  // Only the stretch between the minimum end and the slider gets the minimum color. A horizontal
  // bar with its minimum at the left colors from the inner left edge to one pixel before the
  // slider.
  if (vertical_ && minimumAtTopLeft_) minimumPart.setBottom(slider.top() - 1);
  if (vertical_ && !minimumAtTopLeft_) minimumPart.setTop(slider.bottom() + 1);
  if (!vertical_ && minimumAtTopLeft_) minimumPart.setRight(slider.left() - 1);
  if (!vertical_ && !minimumAtTopLeft_) minimumPart.setLeft(slider.right() + 1);
  // A slider at the very minimum end leaves an invalid rectangle, which is skipped.
  if (minimumPart.isValid()) painter.fillRect(minimumPart, minimumColor_);
  // The slider is cleared to the background, then filled with minimumColor_ three pixels in,
  // matching the inner frame that drawFrames adds.
  painter.fillRect(slider, control);
  painter.fillRect(slider.adjusted(3, 3, -3, -3), minimumColor_);
}

void TPTrackBar::drawPartition(QPainter& painter) const {
  if (partition_ <= 0) return;
  painter.setPen(partitionColor_);
  // Marks 0..partition_ divide the travel equally and draw partition_ + 1 lines. Partition 4 on
  // travel 9..265 draws lines at 9, 73, 137, 201 and 265.
  const LinearMap mark(0, partition_, travelCoordinate(travelStart_), travelCoordinate(travelEnd_));
  for (int i = 0; i <= partition_; ++i) {
    const int at = mark(i);
    if (vertical_)
      painter.drawLine(kBorder, at, width() - kBorder - 1, at);
    else
      painter.drawLine(at, kBorder, at, height() - kBorder - 1);
  }
}

void TPTrackBar::drawFrames(QPainter& painter) const {
  const QRect slider = sliderRect();
  DrawFrame3D(painter, slider, palette(), false);
  DrawFrame3D(painter, slider.adjusted(3, 3, -3, -3), palette(), true);
  // The outer sunken frame goes on the control's own edge, last, so nothing covers it.
  DrawFrame3D(painter, rect(), palette(), true);
}

void TPTrackBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Painting copies the pixmap and never recomputes the layout.
  painter.drawPixmap(0, 0, bitmap_);
}

void TPTrackBar::resizeEvent(QResizeEvent*) {
  updateTextVariables();
  updateSizeVariables();
  redraw();
}

void TPTrackBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A font change can alter the stacked caption's height, so it also redoes the text layout.
  // Palette, style and enabled changes only repaint.
  switch (event->type()) {
    case QEvent::FontChange:
      updateTextVariables();
      redraw();
      break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
      redraw();
      break;
    default:
      break;
  }
}

void TPTrackBar::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  redraw();
}

void TPTrackBar::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  redraw();
}

// The step is long long so that a page size times the direction cannot overflow before ClampedStep
// pins the result to min..max.
void TPTrackBar::moveBy(long long delta) { setPosition(ClampedStep(axis_.position, delta, axis_.min, axis_.max)); }

void TPTrackBar::keyPressEvent(QKeyEvent* event) {
  // direction() flips the keys when the maximum is at the top or left, so Up, Left, PageUp and
  // Home always move toward the top-left end of the bar.
  const long long d = direction();
  switch (event->key()) {
    case Qt::Key_PageUp:
      moveBy(-d * pageSize_);
      break;
    case Qt::Key_PageDown:
      moveBy(d * pageSize_);
      break;
    case Qt::Key_End:
      setPosition(minimumAtTopLeft_ ? axis_.max : axis_.min);
      break;
    case Qt::Key_Home:
      setPosition(minimumAtTopLeft_ ? axis_.min : axis_.max);
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    // H and K move toward the top-left end; J and L move toward the bottom-right end.
    case Qt::Key_H:
    case Qt::Key_K:
      moveBy(-d * lineSize_);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_J:
    case Qt::Key_L:
      moveBy(d * lineSize_);
      break;
    default:
      // Unhandled keys go to the base class and are not accepted here.
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TPTrackBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // The press itself jumps the value to the pointer even in relative mode; only the moves that
  // follow are relative.
  dragging_ = true;
  setFocus(Qt::MouseFocusReason);
  const QPoint pointer = event->position().toPoint();
  setPosition(pointerToValue_(travelCoordinate(pointer)));
  // With a zero mouse step the drag stays absolute and the cursor stays visible.
  if (axis_.mouseStep == 0) return;
  setCursor(Qt::BlankCursor);
  dragPoint_ = pointer;
}

void TPTrackBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pointer = event->position().toPoint();
  if (!dragging_) {
    // A blank cursor still set when no drag is running is restored on the next move.
    if (cursor().shape() == Qt::BlankCursor) unsetCursor();
    return;
  }
  if (axis_.mouseStep == 0) {
    setPosition(pointerToValue_(travelCoordinate(pointer)));
    return;
  }
  // Only the offset since the last pinned point counts, multiplied by mouseStep and signed by
  // direction(). For example, step 3 and 4 pixels moved change the value by 12.
  const long long moved = travelCoordinate(pointer) - travelCoordinate(dragPoint_);
  moveBy(direction() * axis_.mouseStep * moved);
  pinCursorOnSlider();
}

// The value follows the mouse's motion, not where it points, so the cursor goes back onto the
// slider after every step.
void TPTrackBar::pinCursorOnSlider() {
  // dragPoint_ becomes the slider centre, so the next move is measured from there.
  dragPoint_ = sliderCentre(axis_.position);
  const QPoint onScreen = mapToGlobal(dragPoint_);
  if (QCursor::pos() != onScreen) QCursor::setPos(onScreen);
}

void TPTrackBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  dragging_ = false;
  // After an absolute drag the visible cursor stays where it is. After a relative drag it is
  // placed on the slider and shown again.
  if (cursor().shape() != Qt::BlankCursor) return;
  QCursor::setPos(mapToGlobal(sliderCentre(axis_.position)));
  unsetCursor();
}
