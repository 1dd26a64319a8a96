/*
 * Edits the type's name, description, icon and Reset values. Name and description stay in their
 * widgets and are written to device_ only at set moments: the name when its edit is done, the
 * description when the memo loses focus, and both in leavePage. refreshFromType copies the other
 * way. The icon is replaced through a file dialog and shown scaled to its label, and the Reset
 * values are edited in their own TValueList.
 */
#include "library/frGeneral.h"

#include <QTextCursor>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "library/fEditDone.h"
#include "library/fPicture.h"
#include "library/frValueList.h"
#include "ui_frGeneral.h"

namespace {

// Used as NameEdit's maxLength, counted in characters.
constexpr int kLongestName = 32;
// Counted on the memo's plain text, line breaks included.
constexpr int kLongestDescription = 1000;

// One string per line; the line break that ends the last line starts no line of its own.
std::vector<std::string> linesOf(QString text) {
  // For example "a\nb\n" gives "a" and "b", with no third empty line.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  std::vector<std::string> lines;
  // An empty text would split into one empty string, so it gives no lines at all.
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(fromQ(line));
  return lines;
}

QString textOf(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text.append(toQ(line));
  // Lines are joined by single breaks with none after the last, which linesOf splits back.
  return text.join(QLatin1Char('\n'));
}

}  // namespace

TGeneralFrame::TGeneralFrame(LuDevice& device, QWidget* parent)
    : TDevicePage(parent), ui_(std::make_unique<Ui::TGeneralFrame>()), device_(device) {
  ui_->setupUi(this);
  TranslateForm(this);
  resetList_ = new TValueList(device_.reset, "Reset", this);
  resetList_->setObjectName("ResetList");
  ui_->ResetPlace->addWidget(resetList_);
  ui_->NameEdit->setMaxLength(kLongestName);
  ui_->IconImage->setAccessibleName(ui_->IconBox->title());
  // The filter catches FocusOut on the memo, the moment the description is taken.
  ui_->DescriptionMemo->installEventFilter(this);
  WhenEditDone(*ui_->NameEdit, [this] { takeName(); });
  // The limit is enforced on every change, typed or pasted.
  connect(ui_->DescriptionMemo, &QPlainTextEdit::textChanged, this, &TGeneralFrame::keepDescriptionShort);
  connect(ui_->ChangeBtn, &QPushButton::clicked, this, &TGeneralFrame::ChangeBtnClick);
  refreshFromType();
}

TGeneralFrame::~TGeneralFrame() { TakePendingEdit(*this); }

void TGeneralFrame::refreshFromType() {
  ui_->NameEdit->setText(toQ(device_.name));
  // Blocked so that setting the text does not run keepDescriptionShort.
  const QSignalBlocker quiet(ui_->DescriptionMemo);
  ui_->DescriptionMemo->setPlainText(textOf(device_.description));
  showPicture();
  resetList_->refreshFromList();
}

void TGeneralFrame::leavePage() {
  // Neither field is taken as it is typed, so whatever is still in them is taken before another
  // page is shown.
  takeName();
  takeDescription();
}

bool TGeneralFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->DescriptionMemo && event->type() == QEvent::FocusOut) takeDescription();
  // Passing the event on lets the memo still handle its own focus change.
  return TDevicePage::eventFilter(watched, event);
}

void TGeneralFrame::takeName() { device_.name = fromQ(ui_->NameEdit->text()); }

void TGeneralFrame::takeDescription() { device_.description = linesOf(ui_->DescriptionMemo->toPlainText()); }

// What was typed or pasted beyond the limit goes again, the rest of the text stays.
void TGeneralFrame::keepDescriptionShort() {
  const qsizetype excess = ui_->DescriptionMemo->toPlainText().size() - kLongestDescription;
  if (excess <= 0) return;
  QTextCursor cursor = ui_->DescriptionMemo->textCursor();
  // The excess is cut just before the cursor, where the typing or paste ended: 1005 characters
  // with the cursor after a 10-character paste lose that paste's last 5.
  cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, static_cast<int>(excess));
  // This fires textChanged again, which then finds no excess and returns.
  cursor.removeSelectedText();
}

void TGeneralFrame::showPicture() {
  const QPixmap picture = pictureOf(device_.picture);
  const QSize room = ui_->IconImage->contentsRect().size();
  // A null picture is set unscaled, which leaves the label empty.
  ui_->IconImage->setPixmap(picture.isNull() ? picture : picture.scaled(room, Qt::KeepAspectRatio));
}

void TGeneralFrame::ChangeBtnClick() {
  const auto file = askPictureFile(window());
  if (!file) return;
  // If loading fails, the old picture stays.
  if (auto picture = loadPicture(*file)) {
    device_.picture = std::move(*picture);
    showPicture();
  }
}
