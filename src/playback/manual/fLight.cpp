#include "playback/manual/fLight.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "playback/manual/frDimmerStrip.h"

TLightForm::TLightForm(LuDmxSpace& space, QWidget* owner)
    : TManualWindow(ManualWindow::Light, owner), light_(space) {
  setObjectName(QStringLiteral("LightForm"));
  auto* layout = new QHBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  shutterGroup_ = new QGroupBox(tr8("Shutter"), this);
  shutterGroup_->setObjectName(QStringLiteral("ShutterGroup"));
  auto* shutterLayout = new QVBoxLayout(shutterGroup_);
  shutterOnBtn_ = valueButton(shutterGroup_, "ShutterOnBtn", "ON", "Shutter ON");
  shutterOffBtn_ = valueButton(shutterGroup_, "ShutterOffBtn", "OFF", "Shutter OFF");
  shutterLayout->addWidget(shutterOnBtn_);
  shutterLayout->addWidget(shutterOffBtn_);
  shutterLayout->addStretch();
  layout->addWidget(shutterGroup_);

  intensityGroup_ = new QGroupBox(tr8("Intens."), this);
  intensityGroup_->setObjectName(QStringLiteral("IntensGroup"));
  auto* intensityLayout = new QVBoxLayout(intensityGroup_);
  intensity_ = new TDimmerStrip(QStringLiteral("Intens"), tr8("Intens."), intensityGroup_);
  intensity_->bindTo(light_.strips(), LuLightControl::kIntensity);
  intensityLayout->addWidget(intensity_);
  layout->addWidget(intensityGroup_);

  strobeGroup_ = new QGroupBox(tr8("Strobe"), this);
  strobeGroup_->setObjectName(QStringLiteral("StrobeGroup"));
  auto* strobeLayout = new QVBoxLayout(strobeGroup_);
  strobe_ = new TDimmerStrip(QStringLiteral("Strobe"), tr8("Strobe"), strobeGroup_);
  strobe_->bindTo(light_.strips(), LuLightControl::kStrobe);
  strobeOffBtn_ = valueButton(strobeGroup_, "StrobeOffBtn", "OFF", "Strobe OFF");
  strobeLayout->addWidget(strobe_);
  strobeLayout->addWidget(strobeOffBtn_);
  layout->addWidget(strobeGroup_);

  connect(shutterOnBtn_, &QPushButton::clicked, this, [this] {
    light_.shutter(true);
    repaintButtons();
  });
  connect(shutterOffBtn_, &QPushButton::clicked, this, [this] {
    light_.shutter(false);
    repaintButtons();
  });
  connect(strobeOffBtn_, &QPushButton::clicked, this, [this] {
    light_.strobeOff();
    repaintButtons();
  });
  TranslateForm(this);
}

// Checkable so the state reads as down or up, to the eye and to a screen reader; the refresh
// decides it, not the click.
QPushButton* TLightForm::valueButton(QWidget* parent, const char* name, const char* caption, const char* accessible) {
  auto* button = new QPushButton(tr8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(tr8(accessible));
  button->setCheckable(true);
  return button;
}

// A click toggled the button; the space says whether it is down.
void TLightForm::repaintButtons() {
  shown_.reset();
  refreshNow();
}

void TLightForm::refresh() {
  const LightView view = light_.refresh();
  if (shown_ == view) return;
  shutterGroup_->setVisible(view.shutterShown);
  shutterOnBtn_->setChecked(view.shutterOn);
  shutterOffBtn_->setChecked(view.shutterOff);
  const DimmerStripView& intensity = view.strips[LuLightControl::kIntensity];
  intensityGroup_->setVisible(intensity.visible);
  intensity_->showView(intensity);
  const DimmerStripView& strobe = view.strips[LuLightControl::kStrobe];
  strobeGroup_->setVisible(strobe.visible);
  strobe_->showView(strobe);
  strobeOffBtn_->setChecked(view.strobeOff);
  shown_ = view;
}
