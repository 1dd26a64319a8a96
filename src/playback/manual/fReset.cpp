/*
 * Builds the Reset window. It starts closed, stays above the other windows, and holds the reset
 * channels on the selected fixtures while its button is down. Hiding the window ends the hold.
 */
#include "playback/manual/fReset.h"

#include "controls/fTranslate.h"
#include "playback/manual/frHoldButton.h"
#include "ui_fReset.h"

TResetForm::TResetForm(LuDmxSpace& space, QWidget* owner)
    : TManualWindow(ManualWindow::Reset, owner, /*startsClosed=*/true),
      ui_(std::make_unique<Ui::TResetForm>()),
      reset_(space, resetList()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  TranslateForm(this);
  holdWhileDown(*ui_->ResetBtn, reset_, targets_);
}

TResetForm::~TResetForm() = default;

void TResetForm::hideEvent(QHideEvent* event) {
  // The hold ends before the base class stops the timer.
  releaseHeld(reset_);
  TManualWindow::hideEvent(event);
}
