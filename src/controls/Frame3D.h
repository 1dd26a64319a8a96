#pragma once

#include <qdrawutil.h>

#include <QPainter>
#include <QPalette>
#include <QRect>

// A one-pixel 3-D frame: raised is light at the top left, sunken light at the bottom right. A
// rectangle too small to hold a frame, as in a control shrunk below its slider, gets none.
inline void DrawFrame3D(QPainter& painter, const QRect& rect, const QPalette& palette, bool sunken) {
  if (rect.width() < 2 || rect.height() < 2) return;
  qDrawShadePanel(&painter, rect, palette, sunken, 1);
}
