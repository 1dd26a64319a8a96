#include "output/fBlackout.h"

#include "controls/fTranslate.h"
#include "output/LuUsb.h"
#include "ui_fBlackout.h"

TBlackoutForm::TBlackoutForm(LuUsb& usb, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      usb_(usb),
      ui_(std::make_unique<Ui::TBlackoutForm>()) {
  ui_->setupUi(this);
  connect(ui_->TurnOffBtn, &QPushButton::clicked, this, &QDialog::close);
  TranslateForm(this);
}

TBlackoutForm::~TBlackoutForm() = default;

void TBlackoutForm::showEvent(QShowEvent* event) {
  usb_.SetBlackout(true);
  QDialog::showEvent(event);
}

void TBlackoutForm::hideEvent(QHideEvent* event) {
  usb_.SetBlackout(false);
  QDialog::hideEvent(event);
}
