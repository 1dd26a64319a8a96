/*
 * Builds the Light window. The shutter and strobe buttons call the light control directly, while
 * the intensity and strobe strips bind by index to the control's strip group. Each refresh takes
 * one snapshot from the control and repaints only when it differs from the last one painted, which
 * is kept in shown_. Button clicks clear that cache, so the next refresh always repaints.
 */
#include "playback/manual/fLight.h"

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "playback/manual/frDimmerStrip.h"
#include "ui_fLight.h"

TLightForm::TLightForm(LuDmxSpace& space, QWidget* owner)
    : TManualWindow(ManualWindow::Light, owner), ui_(std::make_unique<Ui::TLightForm>()), light_(space) {
  ui_->setupUi(this);
  TranslateForm(this);
  // The three buttons read "ON" or "OFF"; a screen reader needs to know which function's.
  ui_->ShutterOnBtn->setAccessibleName(tr8("Shutter ON"));
  ui_->ShutterOffBtn->setAccessibleName(tr8("Shutter OFF"));
  ui_->StrobeOffBtn->setAccessibleName(tr8("Strobe OFF"));

  // Each strip is parented to its group box, so hiding the group in refresh also hides the strip.
  intensity_ = new TDimmerStrip(QStringLiteral("Intens"), tr8("Intens."), ui_->IntensGroup);
  intensity_->bindTo(light_.strips(), LuLightControl::kIntensity);
  ui_->IntensLayout->addWidget(intensity_);
  strobe_ = new TDimmerStrip(QStringLiteral("Strobe"), tr8("Strobe"), ui_->StrobeGroup);
  strobe_->bindTo(light_.strips(), LuLightControl::kStrobe);
  // Inserted at index 0 so the strip sits before the strobe's OFF button in the layout.
  ui_->StrobeLayout->insertWidget(0, strobe_);
  // Tab order follows the layout: the strobe's bar comes before its "OFF".
  setTabOrder(&strobe_->modeButton(), ui_->StrobeOffBtn);

  // After each command the cached view is dropped and the window repaints at once, instead of
  // waiting for the timer.
  connect(ui_->ShutterOnBtn, &QPushButton::clicked, this, [this] {
    light_.shutter(true);
    repaintButtons();
  });
  connect(ui_->ShutterOffBtn, &QPushButton::clicked, this, [this] {
    light_.shutter(false);
    repaintButtons();
  });
  connect(ui_->StrobeOffBtn, &QPushButton::clicked, this, [this] {
    light_.strobeOff();
    repaintButtons();
  });
}

TLightForm::~TLightForm() = default;

// A click toggled the button; the space says whether it is down.
void TLightForm::repaintButtons() {
  shown_.reset();
  refreshNow();
}

void TLightForm::refresh() {
  const LightView view = light_.refresh();
  // An equal snapshot skips every widget call, which keeps each timer tick cheap.
  if (shown_ == view) return;
  ui_->ShutterGroup->setVisible(view.shutterShown);
  ui_->ShutterOnBtn->setChecked(view.shutterOn);
  ui_->ShutterOffBtn->setChecked(view.shutterOff);
  const DimmerStripView& intensity = view.strips[LuLightControl::kIntensity];
  ui_->IntensGroup->setVisible(intensity.visible);
  intensity_->showView(intensity);
  const DimmerStripView& strobe = view.strips[LuLightControl::kStrobe];
  ui_->StrobeGroup->setVisible(strobe.visible);
  strobe_->showView(strobe);
  ui_->StrobeOffBtn->setChecked(view.strobeOff);
  // Stored only after every widget is set, so the next equal snapshot is skipped.
  shown_ = view;
}
