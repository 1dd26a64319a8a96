/*
 * Shows the identities of the found USB modules in a modal dialog and returns the row picked with
 * OK; ModuleChooserFor wraps this in a callable that builds the dialog, runs it and returns
 * Selected().
 */
#include "output/fUsbChoice.h"

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "output/LuUsb.h"
#include "ui_fUsbChoice.h"

TModuleForm::TModuleForm(const std::vector<UsbModule>& modules, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TModuleForm>()) {
  ui_->setupUi(this);
  for (const UsbModule& module : modules) ui_->ModuleCBox->addItem(toQ(module.identity));
  // Row 0 is preselected, matching selected_'s default of 0.
  ui_->ModuleCBox->setCurrentIndex(0);
  connect(ui_->OkBtn, &QPushButton::clicked, this, &TModuleForm::OkBtnClick);
  TranslateForm(this);
}

TModuleForm::~TModuleForm() = default;

void TModuleForm::OkBtnClick() {
  selected_ = ui_->ModuleCBox->currentIndex();
  accept();
}

UsbModuleChooser ModuleChooserFor(QWidget* owner) {
  // Each call builds and runs a new dialog parented to owner.
  return [owner](const std::vector<UsbModule>& modules) {
    TModuleForm form(modules, owner);
    form.exec();
    return form.Selected();
  };
}
