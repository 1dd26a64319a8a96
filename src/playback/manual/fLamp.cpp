/*
 * Wires the Lamp window's two buttons so that each one holds its channel list on the selected
 * fixtures while it is pressed. Both holds are released when the window hides, so no lamp value
 * outlives the window.
 */
#include "playback/manual/fLamp.h"

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "playback/manual/frHoldButton.h"
#include "ui_fLamp.h"

TLampForm::TLampForm(LuDmxSpace& space, QWidget* owner)
    : TManualWindow(ManualWindow::Lamp, owner),
      ui_(std::make_unique<Ui::TLampForm>()),
      lampOn_(space, lampOnList()),
      lampOff_(space, lampOffList()) {
  ui_->setupUi(this);
  TranslateForm(this);
  ui_->LampOnBtn->setAccessibleName(tr8("Lamp ON"));
  ui_->LampOffBtn->setAccessibleName(tr8("Lamp OFF"));
  holdWhileDown(*ui_->LampOnBtn, lampOn_, targets_);
  holdWhileDown(*ui_->LampOffBtn, lampOff_, targets_);
}

TLampForm::~TLampForm() = default;

void TLampForm::hideEvent(QHideEvent* event) {
  // Both holds end before the base class stops the refresh timer, whichever button was down.
  releaseHeld(lampOn_);
  releaseHeld(lampOff_);
  TManualWindow::hideEvent(event);
}
