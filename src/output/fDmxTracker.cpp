/*
 * A tool window that plots the dots from tracker_ onto a canvas with its own image, so points stay
 * until Clear or a resize wipes them. A timer, running only while the window is shown, calls
 * stepNow; stepNow passes selection_ and the last frame to tracker_.step and draws the dots it
 * returns. The canvas reports each resize, so tracker_ takes the new size.
 */
#include "output/fDmxTracker.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "controls/GuiText.h"

namespace {

constexpr int kPenWidth = 5;

}  // namespace

TTrackerCanvas::TTrackerCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName("TrackerCanvas");
  setAccessibleName(tr8("DMX Tracker"));
  setMinimumSize(330, 330);
}

void TTrackerCanvas::draw(const std::vector<TrackerDot>& dots) {
  QPainter painter(&image_);
  // With antialiasing off, each dot is a round patch of kPenWidth pixels in exactly its colour.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const TrackerDot& dot : dots) {
    // A dot without a colour is drawn black.
    const QColor colour = dot.colour ? QColor(dot.colour->red, dot.colour->green, dot.colour->blue) : QColor(Qt::black);
    painter.setPen(QPen(colour, kPenWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoint(dot.at.x, dot.at.y);
  }
  // This only schedules a repaint; paintEvent then copies the image to the widget.
  update();
}

void TTrackerCanvas::clear() {
  image_.fill(palette().color(QPalette::Base));
  update();
}

void TTrackerCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

void TTrackerCanvas::resizeEvent(QResizeEvent* event) {
  // The old image is replaced, not scaled, so a resize loses every dot drawn so far.
  image_ = QImage(event->size(), QImage::Format_RGB32);
  clear();
  // The signal is emitted after clearing, so the tracker's new size matches the blank image.
  Q_EMIT resized(width(), height());
}

TDmxTrackerForm::TDmxTrackerForm(std::function<DmxImage::Values()> lastFrame, QWidget* owner)
    : QWidget(owner, Qt::Tool), lastFrame_(std::move(lastFrame)), canvas_(new TTrackerCanvas(this)) {
  setObjectName("TDmxTrackerForm");
  setWindowTitle(tr8("DMX Tracker"));
  auto* clearBtn = new QPushButton(tr8("Clear"), this);
  clearBtn->setObjectName("ClearBtn");
  auto* closeBtn = new QPushButton(tr8("Close"), this);
  closeBtn->setObjectName("CloseBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(clearBtn);
  buttons->addWidget(closeBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(canvas_, 1);
  layout->addLayout(buttons);
  connect(clearBtn, &QPushButton::clicked, canvas_, &TTrackerCanvas::clear);
  connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
  connect(canvas_, &TTrackerCanvas::resized, this, [this](int width, int height) { tracker_.resize(width, height); });
  timer_.setInterval(kStepMs);
  connect(&timer_, &QTimer::timeout, this, &TDmxTrackerForm::stepNow);
}

void TDmxTrackerForm::stepNow() { canvas_->draw(tracker_.step(selection_, lastFrame_())); }

void TDmxTrackerForm::showEvent(QShowEvent* event) {
  timer_.start();
  QWidget::showEvent(event);
}

void TDmxTrackerForm::hideEvent(QHideEvent* event) {
  timer_.stop();
  QWidget::hideEvent(event);
}
