#pragma once

#include <memory>

#include "library/Device.h"
#include "library/FunctionEdits.h"
#include "library/frDevicePage.h"

class QLineEdit;
class TDimmerGroup;
class TValueList;

namespace Ui {
class TLightFrame;
}

// "Light": intensity, shutter and strobe, and the values sent for blackout and to switch the lamp
// on and off.
class TLightFrame : public TDevicePage {
  Q_OBJECT

 public:
  TLightFrame(LuDevice& device, QWidget* parent);
  ~TLightFrame() override;

  void refreshFromType() override;

 private:
  void takeShutterValue(QLineEdit& edit, bool (LuShutterEdit::*take)(std::string_view));
  void showShutter();

  std::unique_ptr<Ui::TLightFrame> ui_;
  LuDevice& device_;
  LuDimmerEdit intensityEdit_;
  LuStrobeEdit strobeEdit_;
  LuShutterEdit shutterEdit_;
  TDimmerGroup* intensityGroup_;
  TDimmerGroup* strobeGroup_;
  TValueList* blackoutList_;
  TValueList* lampOnList_;
  TValueList* lampOffList_;
};
