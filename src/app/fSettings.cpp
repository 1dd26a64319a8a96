/*
 * A modal dialog for the language, the autosave interval and the icon size. Each time it is shown
 * it refills its controls from the language folder, the stored settings and the caller's icon
 * size. An icon size click writes both the caller's int and the stored setting at once, so Cancel
 * does not undo it. OK stores the autosave value and, when another language was picked, loads it,
 * retranslates the dialog and says a restart is needed.
 */
#include "app/fSettings.h"

#include <QLineEdit>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LoadLanguage.h"
#include "app/Vars.h"
#include "common/Language.h"
#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "ui_fSettings.h"

namespace {

// The value stored under "iconsize"; ShowIconSize shows any value other than kMicro or kMid as
// big.
enum IconSizeSetting { kBig = 1, kMid = 2, kMicro = 3 };

// The files of the language folder, by name.
std::vector<std::string> languageFiles() {
  // Directory errors land in the error code instead of throwing, so a missing or unreadable folder
  // gives an empty or shorter list.
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(GetVar("lang_path"), error))
    if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
  // Sorted so the combo box lists the files alphabetically, in the same order every time.
  std::ranges::sort(names);
  return names;
}

}  // namespace

TSettingsForm::TSettingsForm(int& iconSize, Settings settings, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      iconSize_(iconSize),
      settings_(std::move(settings)),
      ui_(std::make_unique<Ui::TSettingsForm>()) {
  ui_->setupUi(this);
  // The spin box's own text field is made read-only, so the value can be changed only with its
  // arrows.
  ui_->AutosaveSpin->findChild<QLineEdit*>()->setReadOnly(true);
  connect(ui_->MicroRBtn, &QRadioButton::clicked, this, [this] { IconSizeClick(kMicro); });
  connect(ui_->MidRBtn, &QRadioButton::clicked, this, [this] { IconSizeClick(kMid); });
  connect(ui_->BigRBtn, &QRadioButton::clicked, this, [this] { IconSizeClick(kBig); });
  connect(ui_->OkBtn, &QPushButton::clicked, this, &TSettingsForm::OkBtnClick);
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  TranslateForm(this);
}

TSettingsForm::~TSettingsForm() = default;

// Refilled on every show, so a reused dialog picks up new language files and the saved autosave
// value, which is 0 when none is stored.
void TSettingsForm::showEvent(QShowEvent* event) {
  FillLanguages();
  ui_->AutosaveSpin->setValue(settings_.ReadSettingInt("autosave", 0));
  ShowIconSize();
  QDialog::showEvent(event);
}

void TSettingsForm::FillLanguages() {
  ui_->cmbLanguages->clear();
  const std::vector<std::string> names = languageFiles();
  for (const std::string& name : names) ui_->cmbLanguages->addItem(toQ(name));
  const auto current = std::ranges::find(names, CurrentLanguage());
  // When the current language is not among the files, the first entry is selected instead.
  ui_->cmbLanguages->setCurrentIndex(current == names.end() ? 0 : static_cast<int>(current - names.begin()));
}

void TSettingsForm::ShowIconSize() {
  switch (iconSize_) {
    case kMicro:
      ui_->MicroRBtn->setChecked(true);
      break;
    case kMid:
      ui_->MidRBtn->setChecked(true);
      break;
    default:
      ui_->BigRBtn->setChecked(true);
  }
}

// Takes effect before the dialog closes: the caller's int is a reference, and the setting is
// written here, not in OkBtnClick.
void TSettingsForm::IconSizeClick(int size) {
  iconSize_ = size;
  settings_.WriteSettingInt("iconsize", size);
}

void TSettingsForm::OkBtnClick() {
  // The autosave value is stored only here, so Cancel keeps the old one.
  settings_.WriteSettingInt("autosave", ui_->AutosaveSpin->value());
  const std::string chosen = fromQ(ui_->cmbLanguages->currentText());
  // An empty combo box gives an empty name, so the count check keeps LoadLanguage from being
  // called without a file.
  if (ui_->cmbLanguages->count() > 0 && chosen != CurrentLanguage()) {
    LoadLanguage(chosen);
    TranslateForm(this);
    MyMessageBox(tr8("You have to restart app to change language."), MessageKind::Information, ButtonOk);
  }
  accept();
}
