/*
 * Draws a zone's name with a vertical intensity bar on its left edge and, when locked, a red
 * marker along its foot. showZone copies the name, override flag, intensity percent and lock from
 * a ZoneView and calls update only when something shown has changed. A right click emits
 * renameRequested with the screen position.
 */
#include "live/frZoneNameCell.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <qdrawutil.h>
#include <utility>

#include "controls/GuiText.h"

namespace {

constexpr int kBarWidth = 5;
constexpr int kMarkerHeight = 4;

}  // namespace

TZoneNameCell::TZoneNameCell(QString label, QWidget* parent) : QAbstractButton(parent), label_(std::move(label)) {
  setCheckable(true);
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(label_);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TZoneNameCell::showZone(const ZoneView& zone) {
  const QString name = toQ(zone.name);
  if (name != name_) {
    name_ = name;
    setAccessibleName(name_.isEmpty() ? label_ : label_ + ": " + name_);
    update();
  }
  // intensity_ starts at -1, so the first call always sets the accessible description, even for a
  // zone at 0%.
  if (zone.overridden != overridden_ || zone.intensityPercent != intensity_) {
    overridden_ = zone.overridden;
    intensity_ = zone.intensityPercent;
    setAccessibleDescription(tr8("INTENSITY") + " " + QString::number(intensity_));
    update();
  }
  // The checked state carries only the lock; nextCheckState is empty, so clicks never toggle it.
  if (zone.locked != isChecked()) setChecked(zone.locked);
}

QSize TZoneNameCell::sizeHint() const { return {60, 40}; }

void TZoneNameCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect whole = rect();
  painter.fillRect(whole, palette().color(QPalette::Window));
  qDrawShadePanel(&painter, whole, palette(), true, 1);
  // The bar scales the inner height by the percent and grows up from the bottom: a 40-pixel cell
  // at 50% gets (38 × 50) / 100 = 19 pixels.
  const int barHeight = (whole.height() - 2) * intensity_ / 100;
  // Red marks an overridden zone, blue any other.
  painter.fillRect(QRect(1, whole.height() - 1 - barHeight, kBarWidth, barHeight), overridden_ ? Qt::red : Qt::blue);
  painter.setPen(palette().color(QPalette::WindowText));
  // The text box leaves room for the bar on the left and for the marker row at the bottom.
  painter.drawText(whole.adjusted(kBarWidth + 2, 1, -2, -kMarkerHeight - 1), Qt::AlignCenter | Qt::TextWordWrap, name_);
  if (isChecked()) {
    const int w = whole.width();
    // The marker covers about the middle three fifths: in a 60-pixel cell it starts at 60 / 5 + 5
    // = 17 and is (180 − 30) / 5 = 30 wide.
    painter.fillRect(QRect(w / 5 + 5, whole.height() - kMarkerHeight - 1, (3 * w - 30) / 5, kMarkerHeight), Qt::red);
  }
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(whole.adjusted(2, 2, -3, -3));
  }
}

void TZoneNameCell::contextMenuEvent(QContextMenuEvent* event) { Q_EMIT renameRequested(event->globalPos()); }
