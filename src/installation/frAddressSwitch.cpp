/*
 * Paints one switch as two 14×16 cells stacked above a 14-pixel row showing its number, 14×46 in
 * all. When checked, the top cell takes the palette's Light colour and the bottom one light red;
 * when unchecked the colours swap. With no focus, mouse events passing through and nextCheckState
 * empty, only code can change its state.
 */
#include "installation/frAddressSwitch.h"

#include <QPainter>

#include "controls/GuiText.h"

namespace {

constexpr int kCellWidth = 14;
constexpr int kCellHeight = 16;
constexpr int kNumberHeight = 14;
const QColor kLightRed(255, 98, 98);

}  // namespace

TAddressSwitch::TAddressSwitch(int number, QWidget* parent) : QAbstractButton(parent) {
  setText(QString::number(number));
  setAccessibleName(tr8("Address switch %1").arg(number));
  setCheckable(true);
  setFocusPolicy(Qt::NoFocus);
  // Clicks pass through to the widget underneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(sizeHint());
}

QSize TAddressSwitch::sizeHint() const { return {kCellWidth, 2 * kCellHeight + kNumberHeight}; }

void TAddressSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect onCell(0, 0, kCellWidth, kCellHeight);
  const QRect offCell(0, kCellHeight, kCellWidth, kCellHeight);
  const QColor lit = palette().color(QPalette::Light);
  painter.fillRect(onCell, isChecked() ? lit : kLightRed);
  painter.fillRect(offCell, isChecked() ? kLightRed : lit);
  painter.setPen(palette().color(QPalette::Dark));
  // The outline is one pixel smaller than the cells because a one-pixel pen draws its right and
  // bottom edges inside the rectangle.
  painter.drawRect(QRect(0, 0, kCellWidth - 1, 2 * kCellHeight - 1));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(0, 2 * kCellHeight, kCellWidth, kNumberHeight), Qt::AlignCenter, text());
}
