#pragma once

#include <memory>

#include "library/Device.h"
#include "library/frDevicePage.h"

class TValueList;

namespace Ui {
class TGeneralFrame;
}

// "General": the type's name, description and icon, and its "Reset" values. Name and
// description are taken when their field is left.
class TGeneralFrame : public TDevicePage {
  Q_OBJECT

 public:
  TGeneralFrame(LuDevice& device, QWidget* parent);
  ~TGeneralFrame() override;

  void refreshFromType() override;
  void leavePage() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void takeName();
  void takeDescription();
  void keepDescriptionShort();
  void showPicture();
  void ChangeBtnClick();

  std::unique_ptr<Ui::TGeneralFrame> ui_;
  LuDevice& device_;
  TValueList* resetList_;
};
