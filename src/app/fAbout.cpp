/*
 * A dialog that sets up its generated form, translates its texts and shows the translated
 * "Version:" followed by the build's LUMETRA_VERSION.
 */
#include "app/fAbout.h"

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "ui_fAbout.h"

TAboutForm::TAboutForm(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::TAboutForm>()) {
  ui_->setupUi(this);
  TranslateForm(this);
  ui_->VersionLabel->setText(tr8("Version:") + QLatin1Char(' ') + QStringLiteral(LUMETRA_VERSION));
}

TAboutForm::~TAboutForm() = default;
