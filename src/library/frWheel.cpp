/*
 * Builds and drives a wheel's page: a channel row and two controller rows made as TDimmerGroup
 * children, and a palette grid of the wheel's slots with a preview of the current slot's picture.
 * Every change goes through edit_ and is then shown again from wheel_ by fillGrid. fillGrid keeps
 * the current row, rewrites each cell under filling_ so its own writes raise no edits, and ends in
 * showSlot and enableControls. refreshFromType re-reads everything, including the wheel's active
 * flag, which the controllers' check boxes and the palette controls depend on.
 */
#include "library/frWheel.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "controls/GridCell.h"
#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "library/Gobo.h"
#include "library/fEditDone.h"
#include "library/fPicture.h"
#include "library/frDimmerGroup.h"
#include "ui_frWheel.h"

namespace {

using enum DimmerField;

constexpr int kNumberColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kValueColumn = 2;
// Largest side of the preview in pixels; the picture keeps its aspect ratio within it.
constexpr int kPictureSide = 96;

}  // namespace

TWheelFrame::TWheelFrame(LuGobo& wheel, const char* paletteCaption, QWidget* parent)
    : TDevicePage(parent), ui_(std::make_unique<Ui::TWheelFrame>()), wheel_(wheel), edit_(wheel) {
  ui_->setupUi(this);
  TranslateForm(this);
  setUpPalette(paletteCaption);
  makeChannelRows();
  connect(ui_->ActiveChk, &QCheckBox::toggled, this, [this](bool on) {
    edit_.wheel.setActive(on);
    // A full refresh, since the controllers' check boxes and the palette controls all follow the
    // wheel's active flag.
    refreshFromType();
  });
  connect(ui_->AddBtn, &QPushButton::clicked, this, &TWheelFrame::AddBtnClick);
  connect(ui_->ChangeBtn, &QPushButton::clicked, this, &TWheelFrame::ChangeBtnClick);
  connect(ui_->RemoveBtn, &QPushButton::clicked, this, &TWheelFrame::RemoveBtnClick);
  connect(ui_->PaletteGrid, &QTableWidget::cellChanged, this, &TWheelFrame::PaletteGridCellChanged);
  connect(ui_->PaletteGrid, &QTableWidget::currentCellChanged, this, [this] {
    if (!filling_) showSlot();
  });
  refreshFromType();
}

// The grid outlives this part of the page and reports its clearing to slots no longer there.
TWheelFrame::~TWheelFrame() {
  TakePendingEdit(*this);
  disconnect(ui_->PaletteGrid, nullptr, this, nullptr);
}

void TWheelFrame::setUpPalette(const char* caption) {
  ui_->PaletteGBox->setTitle(tr8(caption));
  QTableWidget& grid = *ui_->PaletteGrid;
  grid.setAccessibleName(ui_->PaletteGBox->title());
  QHeaderView& header = *grid.horizontalHeader();
  header.setSectionResizeMode(kNumberColumn, QHeaderView::ResizeToContents);
  header.setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  header.setSectionResizeMode(kValueColumn, QHeaderView::ResizeToContents);
  // Each row is the icon height plus 6 pixels, so the slot pictures shown as icons fit their rows.
  grid.verticalHeader()->setDefaultSectionSize(grid.iconSize().height() + 6);
}

void TWheelFrame::makeChannelRows() {
  wheelRow_ = new TDimmerGroup("", "Wheel", {Name, Channel, Min, Max, Invert}, edit_.wheel, wheel_.wheel, this);
  ui_->WheelLayout->addWidget(wheelRow_);
  // Made after the designed controls, the row still comes right after "Active" in tab order.
  QWidget* previous = ui_->ActiveChk;
  for (QWidget* control : wheelRow_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Controls that Tab cannot reach are left out of the chain.
    if ((control->focusPolicy() & Qt::TabFocus) == 0) continue;
    setTabOrder(previous, control);
    previous = control;
  }
  controller1_ =
      new TDimmerGroup("Controller 1", "Controller1", kDimmerGroupFields, edit_.control1, wheel_.control1, this);
  controller2_ =
      new TDimmerGroup("Controller 2", "Controller2", kDimmerGroupFields, edit_.control2, wheel_.control2, this);
  ui_->ControllersLayout->addWidget(controller1_);
  ui_->ControllersLayout->addWidget(controller2_);
}

void TWheelFrame::refreshFromType() {
  // The controllers' own Active boxes are usable only while the wheel is active. This is set
  // before the rows refresh so that they show it.
  edit_.control1.checkBoxEnabled = wheel_.wheel.active;
  edit_.control2.checkBoxEnabled = wheel_.wheel.active;
  {
    // Blocked so that showing the stored flag does not run the toggled slot, which would refresh
    // all over again.
    const QSignalBlocker quiet(ui_->ActiveChk);
    ui_->ActiveChk->setChecked(wheel_.wheel.active);
  }
  wheelRow_->refresh();
  controller1_->refresh();
  controller2_->refresh();
  fillGrid();
}

void TWheelFrame::leavePage() {
  // edit_ may change the slots on leaving, so the grid is refilled from wheel_.
  edit_.leavePage();
  fillGrid();
}

void TWheelFrame::fillGrid() {
  filling_ = true;
  QTableWidget& grid = *ui_->PaletteGrid;
  const int keptRow = grid.currentRow();
  const int count = static_cast<int>(wheel_.slots.size());
  grid.setRowCount(count);
  for (int row = 0; row < count; ++row) {
    const LuIcon& slot = wheel_.slots[static_cast<std::size_t>(row)];
    grid.setItem(row, kNumberColumn, GridCell(QString::number(row + 1)));
    QTableWidgetItem* name = GridCell(toQ(slot.name));
    name->setIcon(QIcon(pictureOf(slot.picture)));
    grid.setItem(row, kNameColumn, name);
    QTableWidgetItem* value =
        GridCell(QString::number(slot.value), Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid.setItem(row, kValueColumn, value);
  }
  // The row held before the refill is kept within range. A -1 (no current row) becomes 0, and row
  // 4 of a list shrunk to 3 rows becomes row 2.
  if (count > 0) grid.setCurrentCell(std::clamp(keptRow, 0, count - 1), kValueColumn);
  filling_ = false;
  // Needed here because the currentCellChanged slot skipped every change made while filling_ was
  // set.
  showSlot();
}

void TWheelFrame::selectRow(std::size_t row) {
  ui_->PaletteGrid->setCurrentCell(static_cast<int>(row), kValueColumn);
  showSlot();
}

void TWheelFrame::showSlot() {
  const std::optional<std::size_t> slot = currentSlot();
  // With no slot, or a picture that gives a null pixmap, the preview is cleared.
  const QPixmap picture = slot ? pictureOf(wheel_.slots[*slot].picture) : QPixmap();
  if (picture.isNull())
    ui_->PictureLbl->clear();
  else
    ui_->PictureLbl->setPixmap(
        picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  ui_->PictureLbl->setAccessibleName(slot ? toQ(wheel_.slots[*slot].name) : QString());
  enableControls();
}

void TWheelFrame::enableControls() {
  const bool active = wheel_.wheel.active;
  const bool onSlot = currentSlot().has_value();
  ui_->PaletteGrid->setEnabled(active);
  // Add also needs edit_.canAdd, which AddBtnClick checks again before asking for a file.
  ui_->AddBtn->setEnabled(active && edit_.canAdd());
  ui_->ChangeBtn->setEnabled(active && onSlot);
  ui_->RemoveBtn->setEnabled(active && onSlot);
}

std::optional<std::size_t> TWheelFrame::currentSlot() const {
  const int row = ui_->PaletteGrid->currentRow();
  // Guards against -1 when no row is current, and against a grid row past the end of the slots.
  if (row < 0 || row >= static_cast<int>(wheel_.slots.size())) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void TWheelFrame::AddBtnClick() {
  if (!edit_.canAdd()) return;
  const auto file = askPictureFile(this);
  if (!file) return;
  auto picture = loadPicture(*file);
  if (!picture) return;
  // The slot is named from the chosen file. addSlot gives the new row or nothing, and that row is
  // selected only after fillGrid has made it.
  const auto row = edit_.addSlot(LuGoboEdit::slotName(*file), std::move(*picture));
  fillGrid();
  if (row) selectRow(*row);
}

void TWheelFrame::ChangeBtnClick() {
  const auto slot = currentSlot();
  if (!slot) return;
  const auto file = askPictureFile(this);
  if (!file) return;
  auto picture = loadPicture(*file);
  if (!picture) return;
  // The current slot keeps its place; only its name and picture are replaced.
  edit_.changeSlot(*slot, LuGoboEdit::slotName(*file), std::move(*picture));
  fillGrid();
}

void TWheelFrame::RemoveBtnClick() {
  const auto slot = currentSlot();
  if (!slot) return;
  edit_.removeSlot(*slot);
  fillGrid();
}

// A refused value is answered once the grid's editor has closed: the message box would take
// the focus from it and have the same value committed again.
void TWheelFrame::PaletteGridCellChanged(int row, int column) {
  // The row < 0 check guards the cast to size_t below.
  if (filling_ || column != kValueColumn || row < 0) return;
  const auto slot = static_cast<std::size_t>(row);
  QTableWidgetItem* item = ui_->PaletteGrid->item(row, column);
  if (const auto refusal = edit_.setValueText(slot, fromQ(item->text()))) {
    // The message is copied into the lambda. The grid is refilled before the message is shown, so
    // the cell shows the stored value, not the refused text.
    QTimer::singleShot(0, this, [this, message = *refusal] {
      fillGrid();
      ShowUserMessage(message);
    });
    return;
  }
  // The cell is rewritten with the stored value in the form QString::number gives; filling_ keeps
  // this write from coming back into this handler.
  filling_ = true;
  item->setText(QString::number(wheel_.slots[slot].value));
  filling_ = false;
}
