/*
 * A Qt front for LuInstallDialog. The constructor copies the model's name, count, start index and
 * page into the widgets, then lists the device types and shows the chosen type and its address.
 * Choosing a type, typing a start address or switching the universe passes the change to the
 * model, and showCheck then redraws the end address, the busy channel count and the red refusal
 * from the model's addressCheck. OK copies the remaining fields into the model and calls its
 * accept; the dialog closes only when that returns a fixture.
 */
#include "installation/fInstall.h"

#include <QImage>
#include <QIntValidator>
#include <QPixmap>
#include <QSignalBlocker>
#include <algorithm>

#include "controls/GridCell.h"
#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "ui_fInstall.h"

namespace {

constexpr int kNumberColumn = 0;
constexpr int kNameColumn = 1;
// The joined description is cut to this many characters.
constexpr int kDescriptionLimit = 1000;
const QColor kRefusedText(255, 0, 0);

// The picture bytes are decoded by QImage's format detection. Bytes that do not decode give a null
// pixmap, and the picture area is then shown empty.
QPixmap pictureOf(const LuDevice& type) {
  const QImage image = QImage::fromData(
      QByteArrayView(reinterpret_cast<const char*>(type.picture.data()), static_cast<qsizetype>(type.picture.size())));
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QString descriptionOf(const LuDevice& type) {
  QStringList lines;
  for (const std::string& line : type.description) lines.append(toQ(line));
  // Lines are joined first and cut afterwards, so two 600-character lines become 1201 characters
  // and are cut to 1000, in the middle of the second line.
  return lines.join(QLatin1Char('\n')).left(kDescriptionLimit);
}

}  // namespace

TInstallForm::TInstallForm(LuInstallDialog& dialog, const std::vector<std::string>& pageCaptions, QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TInstallForm>()), dialog_(dialog) {
  ui_->setupUi(this);
  TranslateForm(this);
  // When an installed fixture is being edited, the window title carries its name.
  if (!dialog_.isNew()) setWindowTitle(tr8("Device") + QStringLiteral(": ") + toQ(dialog_.editedName()));
  ui_->AvailableDevicesGrid->setAccessibleName(ui_->AvailableDevicesLabel->text());
  // The unaltered palette is saved before any red is applied, so showCheck can start from it each
  // time.
  fieldPalette_ = ui_->StartAddressEdit->palette();
  // The validator limits typing to 0..999; whether the range is free is judged by the model's
  // check.
  ui_->StartAddressEdit->setValidator(new QIntValidator(0, 999, ui_->StartAddressEdit));
  // The combo index is the universe number, 0 or 1.
  ui_->UniversCombo->addItems({QStringLiteral("0"), QStringLiteral("1")});
  for (const std::string& caption : pageCaptions) ui_->PageCombo->addItem(toQ(caption));
  // A name stored longer than can be typed is kept as it is.
  ui_->NameEdit->setMaxLength(std::max(ui_->NameEdit->maxLength(), static_cast<int>(toQ(dialog_.name).size())));
  ui_->NameEdit->setText(toQ(dialog_.name));
  ui_->CountEdit->setValue(dialog_.count);
  ui_->StartIndexEdit->setValue(dialog_.startIndex);
  // Count and start index can be changed only for a new fixture.
  ui_->CountEdit->setEnabled(dialog_.isNew());
  ui_->StartIndexEdit->setEnabled(dialog_.isNew());
  ui_->PageCombo->setCurrentIndex(dialog_.page);
  // The grid is filled before its row signal is connected, so the current row set by fillTypes
  // does not call selectType. showType and showAddress therefore draw the first state explicitly.
  fillTypes();
  showType();
  showAddress();

  connect(ui_->AvailableDevicesGrid, &QTableWidget::currentCellChanged, this,
          &TInstallForm::AvailableDevicesGridRowChanged);
  // textEdited fires only on user typing, not on the setText in showAddress, so the model's own
  // text is not echoed back to it.
  connect(ui_->StartAddressEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    dialog_.setStartText(fromQ(text));
    showCheck();
  });
  connect(ui_->UniversCombo, &QComboBox::currentIndexChanged, this, [this](int universe) {
    dialog_.setUniverse(universe);
    showCheck();
  });
  connect(ui_->OkBtn, &QPushButton::clicked, this, &TInstallForm::OkBtnClick);
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TInstallForm::~TInstallForm() { disconnect(ui_->AvailableDevicesGrid, nullptr, this, nullptr); }

void TInstallForm::fillTypes() {
  QTableWidget& grid = *ui_->AvailableDevicesGrid;
  const DeviceList& types = dialog_.types();
  grid.setRowCount(static_cast<int>(types.size()));
  for (std::size_t i = 0; i < types.size(); ++i) {
    const int row = static_cast<int>(i);
    grid.setItem(row, kNumberColumn, GridCell(QString::number(row + 1)));
    grid.setItem(row, kNameColumn, GridCell(toQ(types[i]->name)));
  }
  grid.resizeColumnToContents(kNumberColumn);
  // If the model has no type row, no row is made current and the grid stays at the top.
  if (const auto row = dialog_.typeRow()) {
    grid.setCurrentCell(static_cast<int>(*row), kNameColumn);
    grid.scrollToItem(grid.item(static_cast<int>(*row), kNameColumn), QAbstractItemView::PositionAtCenter);
  }
}

void TInstallForm::showType() {
  const LuDevice* type = dialog_.type();
  const QPixmap picture = type != nullptr ? pictureOf(*type) : QPixmap();
  // Only a real picture is scaled, keeping its aspect ratio inside the label's size.
  ui_->DevicePicture->setPixmap(
      picture.isNull() ? picture
                       : picture.scaled(ui_->DevicePicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  ui_->DevicePicture->setAccessibleName(type != nullptr ? toQ(type->name) : QString());
  ui_->DescriptionMemo->setPlainText(type != nullptr ? descriptionOf(*type) : QString());
}

void TInstallForm::showAddress() {
  // Without the blocker, setting the index would raise currentIndexChanged and send the same
  // universe back to the model.
  const QSignalBlocker blocker(ui_->UniversCombo);
  ui_->UniversCombo->setCurrentIndex(dialog_.universe());
  ui_->StartAddressEdit->setText(toQ(dialog_.startText()));
  showCheck();
}

// Red says the range cannot be installed; the description says it to a screen reader too.
void TInstallForm::showCheck() {
  const InstallAddressCheck& check = dialog_.addressCheck();
  // Each call starts from the saved palette, so a valid check clears the earlier red.
  QPalette palette = fieldPalette_;
  if (!check.valid) palette.setColor(QPalette::Text, kRefusedText);
  const QString refusal = check.valid ? QString() : tr8("The address range is not free");
  for (QLineEdit* field : {ui_->StartAddressEdit, ui_->EndAddressEdit}) {
    field->setPalette(palette);
    field->setAccessibleDescription(refusal);
  }
  ui_->EndAddressEdit->setText(QString::number(check.endAddress));
  ui_->BusyChannelsLabel->setText(QString::number(check.busyChannels));
}

void TInstallForm::AvailableDevicesGridRowChanged(int row) {
  // Row -1 means the grid has no current cell; it is ignored.
  if (row < 0) return;
  dialog_.selectType(static_cast<std::size_t>(row));
  showType();
  showAddress();
}

void TInstallForm::OkBtnClick() {
  dialog_.name = fromQ(ui_->NameEdit->text());
  dialog_.count = ui_->CountEdit->value();
  dialog_.startIndex = ui_->StartIndexEdit->value();
  // The page combo reports -1 when it has no pages; that is stored as page 0.
  dialog_.page = std::max(ui_->PageCombo->currentIndex(), 0);
  fixture_ = dialog_.accept();
  // The check is redrawn as it stands after accept, so a refused range is shown in red while the
  // dialog stays open.
  showCheck();
  if (fixture_) accept();
}
