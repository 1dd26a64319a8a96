/*
 * Builds one fader strip: a value label, a vertical 0-255 bar and a checkable mode button stacked
 * in a column, and turns what the user does into the moved, autoPressed and autoReleased signals.
 * showView paints a DimmerStripView by comparing it field by field with the last view shown, so
 * only changed parts are touched. painting_ marks the position update made by showView, so the
 * bar's change handler does not report it as a user move. bindTo forwards the signals to one index
 * of a LuStripGroup.
 */
#include "playback/manual/frDimmerStrip.h"

#include <QAccessible>
#include <QVBoxLayout>

#include "controls/GuiText.h"

namespace {

constexpr int kBarWidth = 34;
constexpr int kBarHeight = 180;

}  // namespace

TDimmerStrip::TDimmerStrip(const QString& prefix, const QString& label, QWidget* parent)
    : QWidget(parent),
      label_(label),
      valueLabel_(new QLabel(QStringLiteral("0"), this)),
      bar_(new TPTrackBar(this)),
      modeBtn_(new QPushButton(tr8("Auto"), this)) {
  setObjectName(prefix + QStringLiteral("Strip"));
  valueLabel_->setObjectName(prefix + QStringLiteral("Label"));
  bar_->setObjectName(prefix + QStringLiteral("TBar"));
  modeBtn_->setObjectName(prefix + QStringLiteral("Btn"));
  valueLabel_->setAlignment(Qt::AlignCenter);
  bar_->setVertical(true);
  bar_->setMin(0);
  bar_->setMax(255);
  // A fader: full at the top.
  bar_->setMinimumAtTopLeft(false);
  bar_->setFixedSize(kBarWidth, kBarHeight);
  modeBtn_->setCheckable(true);
  modeBtn_->setFixedWidth(kBarWidth + 12);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(3);
  layout->addWidget(valueLabel_, 0, Qt::AlignHCenter);
  layout->addWidget(bar_, 0, Qt::AlignHCenter);
  layout->addWidget(modeBtn_, 0, Qt::AlignHCenter);
  nameControls({});

  // Every bar change updates the accessible value, but only changes made outside showView's
  // setPosition are emitted as moved, so a refreshed view does not echo back into the group.
  connect(bar_, &TPTrackBar::OnChange, this, [this] {
    QAccessibleValueChangeEvent event(bar_, bar_->Position());
    QAccessible::updateAccessibility(&event);
    if (!painting_) Q_EMIT moved(bar_->Position());
  });
  // clicked carries the checked state after the toggle: checking the button presses Auto and
  // unchecking it releases Auto.
  connect(modeBtn_, &QPushButton::clicked, this, [this](bool down) {
    if (down)
      Q_EMIT autoPressed();
    else
      Q_EMIT autoReleased();
  });
}

void TDimmerStrip::bindTo(LuStripGroup& group, std::size_t index) {
  // The group is captured by reference, so it must outlive these connections; the bar is held to
  // 0-255, so the cast to std::uint8_t keeps the value.
  connect(this, &TDimmerStrip::moved, this,
          [&group, index](int position) { group.move(index, static_cast<std::uint8_t>(position)); });
  connect(this, &TDimmerStrip::autoPressed, this, [&group, index] { group.pressAuto(index); });
  connect(this, &TDimmerStrip::autoReleased, this, [&group, index] { group.releaseAuto(index); });
}

void TDimmerStrip::nameControls(const QString& function) {
  // An empty function, or one equal to the label, gives the bare label; otherwise label "Dimmer"
  // and function "Strobe" give "Dimmer - Strobe".
  const QString name = function.isEmpty() || function == label_ ? label_ : label_ + QStringLiteral(" - ") + function;
  bar_->setAccessibleName(name);
  valueLabel_->setAccessibleName(name + QLatin1Char(' ') + tr8("value"));
  modeBtn_->setAccessibleName(name + QLatin1Char(' ') + tr8("Auto"));
}

void TDimmerStrip::showView(const DimmerStripView& view) {
  // An identical view repaints nothing; shown_ is empty until the first call, and that call paints
  // every part.
  if (shown_ == view) return;
  const bool first = !shown_;
  setVisible(view.visible);
  if (first || shown_->name != view.name) {
    bar_->setCaption(toQ(view.name));
    nameControls(toQ(view.name));
  }
  if (first || shown_->value != view.value) valueLabel_->setText(QString::number(view.value));
  if (first || shown_->position != view.position) {
    painting_ = true;
    bar_->setPosition(view.position);
    painting_ = false;
  }
  if (first || shown_->mode != view.mode || shown_->modeDown != view.modeDown) {
    modeBtn_->setText(tr8(modeCaption(view.mode)));
    modeBtn_->setChecked(view.modeDown);
    // Only PRG mode with the button down counts as recorded and turns the caption red; any other
    // state clears the style sheet.
    const bool recorded = view.mode == DimmerMode::Prg && view.modeDown;
    modeBtn_->setStyleSheet(recorded ? QStringLiteral("color: red") : QString());
    modeBtn_->setAccessibleDescription(tr8(modeCaption(view.mode)));
  }
  shown_ = view;
}
