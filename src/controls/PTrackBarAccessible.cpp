/*
 * Exposes TPTrackBar to Qt accessibility. A factory, installed once through a function-local
 * static, builds an adapter only for widgets whose class name is TPTrackBar. The adapter answers
 * value queries from the bar's properties and writes through setPosition, so clamping and OnChange
 * behave as they do for the user.
 */
#include "controls/PTrackBarAccessible.h"

#include <QAccessibleWidget>

#include "controls/PTrackBar.h"

namespace {

class TrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TrackBarAccessible(TPTrackBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

  QString text(QAccessible::Text kind) const override {
    // The caption names the slider only when no accessible name has been set.
    if (kind == QAccessible::Name && bar()->accessibleName().isEmpty()) return bar()->Caption();
    if (kind == QAccessible::Value) return QString::number(bar()->Position());
    return QAccessibleWidget::text(kind);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Only the value interface is added here; all other interfaces come from the widget base.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QVariant currentValue() const override { return bar()->Position(); }
  void setCurrentValue(const QVariant& value) override { bar()->setPosition(value.toInt()); }
  QVariant maximumValue() const override { return bar()->Max(); }
  QVariant minimumValue() const override { return bar()->Min(); }
  // The smallest step reported is the keyboard line size.
  QVariant minimumStepSize() const override { return bar()->LineSize(); }

 private:
  TPTrackBar* bar() const { return static_cast<TPTrackBar*>(widget()); }
};

QAccessibleInterface* trackBarFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("TPTrackBar") || !object || !object->isWidgetType()) return nullptr;
  return new TrackBarAccessible(static_cast<TPTrackBar*>(object));
}

}  // namespace

void InstallTrackBarAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(trackBarFactory);
    return true;
  }();
  (void)installed;
}
