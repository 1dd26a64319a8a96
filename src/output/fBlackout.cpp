/*
 * A dialog that stays on top and calls the blackout callback with true when shown and false when
 * hidden, so however it closes, the blackout ends with it.
 */
#include "output/fBlackout.h"

#include <utility>

#include "controls/fTranslate.h"
#include "ui_fBlackout.h"

TBlackoutForm::TBlackoutForm(std::function<void(bool on)> blackout, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      blackout_(std::move(blackout)),
      ui_(std::make_unique<Ui::TBlackoutForm>()) {
  ui_->setupUi(this);
  // TurnOffBtn only closes the dialog; hideEvent then lifts the blackout.
  connect(ui_->TurnOffBtn, &QPushButton::clicked, this, &QDialog::close);
  TranslateForm(this);
}

TBlackoutForm::~TBlackoutForm() = default;

void TBlackoutForm::showEvent(QShowEvent* event) {
  blackout_(true);
  QDialog::showEvent(event);
}

void TBlackoutForm::hideEvent(QHideEvent* event) {
  blackout_(false);
  QDialog::hideEvent(event);
}
