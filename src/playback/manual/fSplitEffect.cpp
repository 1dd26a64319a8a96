/*
 * Runs a small dialog pre-filled with the fixture count and the step splitDefaultStep gives for
 * it. Editing the count recomputes the step. Apply and Cancel close the dialog as accepted or
 * rejected, and the caller then reads step().
 */
#include "playback/manual/fSplitEffect.h"

#include "controls/fTranslate.h"
#include "playback/manual/GeneratorEditor.h"
#include "ui_fSplitEffect.h"

TSplitEffectForm::TSplitEffectForm(std::int32_t fixtures, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TSplitEffectForm>()) {
  ui_->setupUi(this);
  TranslateForm(this);
  ui_->DevicesEdit->setValue(fixtures);
  ui_->StepEdit->setValue(splitDefaultStep(fixtures));
  connect(ui_->DevicesEdit, &QSpinBox::valueChanged, this,
          [this](int entry) { ui_->StepEdit->setValue(splitDefaultStep(entry)); });
  connect(ui_->ApplyBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TSplitEffectForm::~TSplitEffectForm() = default;

std::int32_t TSplitEffectForm::step() const { return ui_->StepEdit->value(); }
