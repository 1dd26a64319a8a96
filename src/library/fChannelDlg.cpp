/*
 * Offers the given channel numbers in a combo box and stores each number as the item's data, so
 * channel() reads the number straight back; with an empty list nothing is selected and OK is
 * disabled.
 */
#include "library/fChannelDlg.h"

#include "controls/fTranslate.h"
#include "ui_fChannelDlg.h"

namespace {

constexpr int kOffsetFromEditor = 150;

}  // namespace

TChannelDlgForm::TChannelDlgForm(const std::vector<int>& offered, QWidget* editor)
    : QDialog(editor), ui_(std::make_unique<Ui::TChannelDlgForm>()) {
  ui_->setupUi(this);
  TranslateForm(this);
  for (const int channel : offered) ui_->ChannelCombo->addItem(QString::number(channel), channel);
  // Index -1 leaves no item selected, so currentData is invalid and channel() gives 0.
  ui_->ChannelCombo->setCurrentIndex(offered.empty() ? -1 : 0);
  ui_->OkBtn->setEnabled(!offered.empty());
  connect(ui_->OkBtn, &QPushButton::clicked, this, &TChannelDlgForm::accept);
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &TChannelDlgForm::reject);
  // The offset is from the editor's top-level window, not from the editor widget itself.
  if (editor != nullptr) move(editor->window()->pos() + QPoint(kOffsetFromEditor, kOffsetFromEditor));
}

TChannelDlgForm::~TChannelDlgForm() = default;

int TChannelDlgForm::channel() const { return ui_->ChannelCombo->currentData().toInt(); }
