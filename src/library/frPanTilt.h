#pragma once

#include <memory>
#include <string_view>

#include "library/FunctionEdits.h"
#include "library/frDevicePage.h"

class QLineEdit;
class TDimmerGroup;
struct LuPanTilt;

namespace Ui {
class TPanTiltFrame;
}

// "Pan / Tilt": 8- or 16-bit pan and tilt channels and the two auxiliary controllers. Nothing
// but "Active" is usable while the function is off; the fine channels only in 16-bit mode.
class TPanTiltFrame : public TDevicePage {
 public:
  TPanTiltFrame(LuPanTilt& panTilt, QWidget* parent);
  ~TPanTiltFrame() override;

  void refreshFromType() override;

 private:
  void bindChannel(QLineEdit& edit, bool (LuPanTiltEdit::*take)(std::string_view));
  void nameChannelEdits();
  void showChannels();
  void enableControls();

  std::unique_ptr<Ui::TPanTiltFrame> ui_;
  LuPanTilt& panTilt_;
  LuPanTiltEdit edit_;
  TDimmerGroup* controller1_;
  TDimmerGroup* controller2_;
};
