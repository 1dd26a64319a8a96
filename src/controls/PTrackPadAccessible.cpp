/*
 * Makes every TPTrackPad visible to assistive tools as a grouping with two slider children, pan
 * and tilt. A factory, installed once, builds a TrackPadAccessible for each pad. That object
 * registers one PadAxisAccessible per axis with Qt's accessibility registry and keeps only their
 * ids. It also relays each OnChange of the pad as a value-change event for both axes. The axis
 * objects hold the pad through a QPointer and report nothing once it is destroyed.
 */
#include "controls/PTrackPadAccessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <algorithm>
#include <array>

#include "controls/GuiText.h"
#include "controls/PTrackPad.h"

namespace {

// X and Y convert to 0 and 1, which are used as indices into ids_ and into the value pair sent on
// change.
enum class PadAxis { X, Y };

// One axis of the pad; it has no object of its own, so it follows the pad through a guarded
// pointer and gives up quietly once the pad is gone.
class PadAxisAccessible : public QAccessibleInterface, public QAccessibleValueInterface {
 public:
  PadAxisAccessible(TPTrackPad* pad, PadAxis axis) : pad_(pad), axis_(axis) {}

  // The QPointer turns null when the pad is destroyed, so the interface reports itself invalid
  // from then on.
  bool isValid() const override { return !pad_.isNull(); }
  // An axis has no QObject of its own. It is reached only through the pad's child() and
  // indexOfChild().
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return pad_ ? pad_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(pad_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  // Only the name is answered; description, value text and other kinds come back empty.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return {};
    return axis_ == PadAxis::X ? tr8("Pan") : tr8("Tilt");
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Both axes report the whole pad's area on screen, since neither has a separate region.
  QRect rect() const override {
    return pad_ ? QRect(pad_->mapToGlobal(QPoint(0, 0)), pad_->size()) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::Slider; }
  // Focusable always. An axis counts as disabled and invisible once its pad is gone, as well as
  // when the pad itself is.
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.disabled = !pad_ || !pad_->isEnabled();
    s.invisible = !pad_ || !pad_->isVisible();
    return s;
  }
  // Only the value interface is offered; any other type yields nullptr.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
  }

  QVariant currentValue() const override {
    if (!pad_) return {};
    return axis_ == PadAxis::X ? pad_->PositionX() : pad_->PositionY();
  }
  void setCurrentValue(const QVariant& value) override {
    if (!pad_) return;
    // A QVariant that cannot convert to int gives 0.
    const int v = value.toInt();
    // The other axis is passed its current position, so setting one value leaves the other where
    // it was.
    if (axis_ == PadAxis::X)
      pad_->setPosition(v, pad_->PositionY());
    else
      pad_->setPosition(pad_->PositionX(), v);
  }
  QVariant maximumValue() const override {
    if (!pad_) return {};
    return axis_ == PadAxis::X ? pad_->MaxX() : pad_->MaxY();
  }
  QVariant minimumValue() const override {
    if (!pad_) return {};
    return axis_ == PadAxis::X ? pad_->MinX() : pad_->MinY();
  }
  // A mouse step of 0, the default, still reports a step of 1.
  QVariant minimumStepSize() const override {
    if (!pad_) return {};
    return std::max(1, axis_ == PadAxis::X ? pad_->MouseStepX() : pad_->MouseStepY());
  }

 private:
  QPointer<TPTrackPad> pad_;
  PadAxis axis_;
};

// The pad itself: a group holding its two axes.
class TrackPadAccessible : public QAccessibleWidget {
 public:
  // Grouping role, so the pad itself is a container and the values live on its two children.
  explicit TrackPadAccessible(TPTrackPad* pad) : QAccessibleWidget(pad, QAccessible::Grouping) {
    for (const PadAxis axis : {PadAxis::X, PadAxis::Y}) {
      auto* child = new PadAxisAccessible(pad, axis);
      // The registry owns each child from here on; only its id is kept, and the destructor deletes
      // it through that id.
      ids_[static_cast<std::size_t>(axis)] = QAccessible::registerAccessibleInterface(child);
    }
    // Screen readers hear each axis's new value; the pad reports both at once.
    QObject::connect(pad, &TPTrackPad::OnChange, pad, [ids = ids_, pad] {
      // The lambda copies the ids instead of capturing this, so it still runs after this interface
      // is gone. Its connection lives as long as the pad.
      const std::array<int, 2> values{pad->PositionX(), pad->PositionY()};
      for (std::size_t i = 0; i < ids.size(); ++i) {
        QAccessibleInterface* axis = QAccessible::accessibleInterface(ids[i]);
        // An id deleted by the destructor no longer resolves to an interface and is skipped.
        if (!axis) continue;
        // values[i] belongs to ids[i] because both are ordered X then Y.
        QAccessibleValueChangeEvent event(axis, values[i]);
        QAccessible::updateAccessibility(&event);
      }
    });
  }
  // Removes both axis children from the registry along with their parent.
  ~TrackPadAccessible() override {
    for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }
  // A copy would hold the same ids and delete them a second time.
  TrackPadAccessible(const TrackPadAccessible&) = delete;
  TrackPadAccessible& operator=(const TrackPadAccessible&) = delete;

  int childCount() const override { return 2; }
  // Index 0 is pan and 1 is tilt.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= 2) return nullptr;
    return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < 2; ++i)
      if (QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]) == child) return i;
    return -1;
  }

 private:
  std::array<QAccessible::Id, 2> ids_{};
};

// Qt asks each installed factory with a class name. Returning nullptr for other names leaves those
// widgets to the other factories.
QAccessibleInterface* trackPadFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("TPTrackPad")) return nullptr;
  auto* pad = qobject_cast<TPTrackPad*>(object);
  return pad ? new TrackPadAccessible(pad) : nullptr;
}

}  // namespace

// The function-local static is initialised only once, so the factory is installed on the first
// call only.
void InstallTrackPadAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(trackPadFactory);
    return true;
  }();
  (void)installed;
}
