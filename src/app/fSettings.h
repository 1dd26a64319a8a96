#pragma once

#include <QDialog>
#include <memory>

#include "app/Settings.h"

namespace Ui {
class TSettingsForm;
}

// The user's settings: language, autosave interval and icon size. An icon size button takes
// effect at once, whichever button later closes the dialog.
class TSettingsForm : public QDialog {
  Q_OBJECT

 public:
  TSettingsForm(int& iconSize, Settings settings, QWidget* owner);
  ~TSettingsForm() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillLanguages();
  void ShowIconSize();
  void IconSizeClick(int size);
  void OkBtnClick();

  int& iconSize_;
  Settings settings_;
  std::unique_ptr<Ui::TSettingsForm> ui_;
};
