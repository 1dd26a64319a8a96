#include "controls/BusyCursor.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

BusyCursor::BusyCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  qApp->installEventFilter(this);
}

// A window still open here (one shown without waiting for it) gives its cursor back too, so the
// stack of override cursors ends as it began.
BusyCursor::~BusyCursor() {
  qApp->removeEventFilter(this);
  for (std::size_t i = 0; i < askers_.size(); ++i) QApplication::restoreOverrideCursor();
  QApplication::restoreOverrideCursor();
}

bool BusyCursor::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::Show && type != QEvent::Hide) return false;
  auto* window = qobject_cast<QWidget*>(watched);
  if (window == nullptr || !window->isWindow()) return false;
  const auto asking = std::find(askers_.begin(), askers_.end(), window);
  if (type == QEvent::Show && window->isModal() && asking == askers_.end()) {
    askers_.emplace_back(window);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
  } else if (type == QEvent::Hide && asking != askers_.end()) {
    askers_.erase(asking);
    QApplication::restoreOverrideCursor();
  }
  return false;
}
