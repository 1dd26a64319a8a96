#pragma once

#include <QDialog>
#include <QPalette>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "installation/InstallDialog.h"

namespace Ui {
class TInstallForm;
}

// The install dialog over its model: a new fixture, or an installed one ("Properties"). It
// stays open while the address range is not free; after OK, fixture() holds what to install.
class TInstallForm : public QDialog {
  Q_OBJECT

 public:
  TInstallForm(LuInstallDialog& dialog, const std::vector<std::string>& pageCaptions, QWidget* owner);
  ~TInstallForm() override;

  const std::optional<LuClubDevice>& fixture() const { return fixture_; }

 private:
  void fillTypes();
  void showType();
  void showAddress();
  void showCheck();
  void AvailableDevicesGridRowChanged(int row);
  void OkBtnClick();

  std::unique_ptr<Ui::TInstallForm> ui_;
  LuInstallDialog& dialog_;
  std::optional<LuClubDevice> fixture_;
  QPalette fieldPalette_;
};
