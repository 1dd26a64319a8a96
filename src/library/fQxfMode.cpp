/*
 * Lets the user pick one mode of a fixture definition. Each change of row runs importQxfMode on
 * that mode at once and shows either its report or its error. A successful import is kept in
 * imported_, and OK is enabled only while one is held. The constructor highlights the largest
 * mode, which triggers showMode for it.
 */
#include "library/fQxfMode.h"

#include <QStringList>

#include "common/MessageText.h"
#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "ui_fQxfMode.h"

TQxfModeForm::TQxfModeForm(QxfDefinition definition, std::string sourceName, QWidget* owner)
    : QDialog(owner),
      ui_(std::make_unique<Ui::TQxfModeForm>()),
      definition_(std::move(definition)),
      sourceName_(std::move(sourceName)) {
  ui_->setupUi(this);
  TranslateForm(this);
  ui_->ModesList->setAccessibleName(ui_->ModesLabel->text());
  ui_->ReportMemo->setAccessibleName(ui_->ReportLabel->text());
  // Rows are added in definition order, so a row number is also the mode's index.
  for (const QxfMode& mode : definition_.modes)
    ui_->ModesList->addItem(toQ(mode.name) + QStringLiteral(" (") + QString::number(mode.channelCount()) +
                            QLatin1Char(' ') + (mode.channelCount() == 1 ? tr8("channel") : tr8("channels")) +
                            QLatin1Char(')'));
  connect(ui_->ModesList, &QListWidget::currentRowChanged, this, &TQxfModeForm::showMode);
  // Double-clicking a row or pressing Enter on it accepts only when that mode imported
  // successfully.
  connect(ui_->ModesList, &QListWidget::itemActivated, this, [this] {
    if (ui_->OkBtn->isEnabled()) accept();
  });
  connect(ui_->OkBtn, &QPushButton::clicked, this, &TQxfModeForm::accept);
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &TQxfModeForm::reject);
  // This runs after the connections are made, so the showMode slot fires and fills the report for
  // the first highlight.
  ui_->ModesList->setCurrentRow(static_cast<int>(largestQxfMode(definition_)));
}

TQxfModeForm::~TQxfModeForm() = default;

// Importing a mode takes well under a millisecond, so the report follows the highlight.
void TQxfModeForm::showMode(int row) {
  // Cleared first, so that a failed import never leaves the previous mode's result behind an
  // enabled OK.
  imported_.reset();
  QStringList lines;
  if (row >= 0 && row < static_cast<int>(definition_.modes.size())) {
    Expected<QxfImport> import = importQxfMode(definition_, static_cast<std::size_t>(row), sourceName_);
    if (import) {
      for (const UserMessage& line : import->report) lines.append(toQ(MessageText(line)));
      imported_ = std::move(*import);
    } else {
      lines.append(toQ(MessageText(import.error())));
    }
  }
  ui_->ReportMemo->setPlainText(lines.join(QLatin1Char('\n')));
  ui_->OkBtn->setEnabled(imported_.has_value());
}
