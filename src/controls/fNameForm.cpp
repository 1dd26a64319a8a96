#include "controls/fNameForm.h"

#include <algorithm>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "ui_fNameForm.h"

namespace {

constexpr int kLongestName = 25;

// Left and top as the owner's window frame reports them; a frame inside a window counts from
// its own corner on the screen.
QPoint cornerOf(const QWidget& owner) { return owner.isWindow() ? owner.pos() : owner.mapToGlobal(QPoint(0, 0)); }

}  // namespace

TNameForm::TNameForm(QWidget* owner, std::string& text, int maxLength)
    : QDialog(owner, Qt::Tool), ui_(std::make_unique<Ui::TNameForm>()), text_(text) {
  ui_->setupUi(this);
  TranslateForm(this);
  ui_->NameEdit->setMaxLength(std::clamp(maxLength, 0, kLongestName));
  ui_->NameEdit->setText(toQ(text_));
  connect(ui_->NameEdit, &QLineEdit::textChanged, this, [this](const QString& name) { text_ = fromQ(name); });
  connect(ui_->OkBtn, &QPushButton::clicked, this, [this] { done(1); });
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &TNameForm::reject);
  if (owner != nullptr) move(cornerOf(*owner) + QPoint(20, 90));
}

TNameForm::~TNameForm() = default;

// Esc and the window's close button cancel like the "Cancel" button.
void TNameForm::reject() { done(2); }
