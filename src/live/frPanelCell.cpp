/*
 * A checkable button that paints itself. showCell stores the caption and lit state, paintEvent
 * fills the cell red when lit and in its base colour otherwise, and a right click emits
 * menuRequested with the screen position.
 */
#include "live/frPanelCell.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>
#include <utility>

TPanelCell::TPanelCell(QColor base, QString label, QWidget* parent)
    : QAbstractButton(parent), base_(base), label_(std::move(label)) {
  setCheckable(true);
  // Tab focus only, so a mouse press does not pull focus onto the cell.
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(label_);
  // An ignored horizontal policy lets the layout stretch or shrink cells whatever the 60-pixel
  // hint says.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TPanelCell::showCell(const QString& caption, bool lit) {
  if (caption != caption_) {
    caption_ = caption;
    // An empty caption falls back to the bare label, for example "Cue 3", rather than "Cue 3: ".
    setAccessibleName(caption_.isEmpty() ? label_ : label_ + ": " + caption_);
    update();
  }
  if (lit != isChecked()) setChecked(lit);
}

QSize TPanelCell::sizeHint() const { return {60, 34}; }

void TPanelCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool lit = isChecked();
  const QRect whole = rect();
  painter.fillRect(whole, lit ? QColor(255, 0, 0) : base_);
  qDrawShadePanel(&painter, whole, palette(), false, 1);
  // A lit cell also gets a sunken bevel one pixel in, which gives the lowered look.
  if (lit) qDrawShadePanel(&painter, whole.adjusted(1, 1, -1, -1), palette(), true, 1);
  painter.setPen(lit ? QColor(Qt::white) : palette().color(QPalette::Dark));
  painter.drawText(whole.adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap, caption_);
  // The cell draws its own dotted focus rectangle, since paintEvent draws no style focus frame.
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(whole.adjusted(2, 2, -3, -3));
  }
}

void TPanelCell::contextMenuEvent(QContextMenuEvent* event) { Q_EMIT menuRequested(event->globalPos()); }
