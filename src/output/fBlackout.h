#pragma once

#include <QDialog>
#include <memory>

class LuUsb;

namespace Ui {
class TBlackoutForm;
}

// Blacks the output out while it is shown: the USB interface writes the club's blackout pairs
// over every frame until the window closes.
class TBlackoutForm : public QDialog {
  Q_OBJECT

 public:
  TBlackoutForm(LuUsb& usb, QWidget* owner);
  ~TBlackoutForm() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  LuUsb& usb_;
  std::unique_ptr<Ui::TBlackoutForm> ui_;
};
