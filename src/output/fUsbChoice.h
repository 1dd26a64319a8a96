#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

struct UsbModule;

namespace Ui {
class TModuleForm;
}

// Asks which of several USB modules found at start-up carries the output. It can only be left
// by "OK", so a choice is always made.
class TModuleForm : public QDialog {
  Q_OBJECT

 public:
  TModuleForm(const std::vector<UsbModule>& modules, QWidget* owner);
  ~TModuleForm() override;

  int Selected() const { return selected_; }

 protected:
  void reject() override {}

 private:
  void OkBtnClick();

  std::unique_ptr<Ui::TModuleForm> ui_;
  int selected_ = 0;
};

// The chooser LuUsb asks when its start-up scan finds more than one module.
std::function<int(const std::vector<UsbModule>&)> ModuleChooserFor(QWidget* owner);
