#pragma once

#include <QDialog>
#include <memory>

#include "live/ZoneDialog.h"

namespace Ui {
class TSpeedIntensityForm;
}

// A zone's intensity, speed and lock, from its name cell. It stays on top and closes as soon as
// it loses focus, like a pop-up.
class TSpeedIntensityForm : public QDialog {
  Q_OBJECT

 public:
  TSpeedIntensityForm(LuZoneDialog zone, QWidget* owner);
  ~TSpeedIntensityForm() override;

 protected:
  bool event(QEvent* event) override;

 private:
  void showZone();

  std::unique_ptr<Ui::TSpeedIntensityForm> ui_;
  LuZoneDialog zone_;
};
