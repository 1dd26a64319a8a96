/*
 * Builds one wheel page: a grid of checkable slot buttons, eight to a column, beside three dimmer
 * strips bound to indices 0 to 2 of the control's strip group. rebuild takes icons and names from
 * the wheel of the first target fixture. refresh asks the control for a PaletteView and enables,
 * checks and shows widgets from it. A slot click goes to the control first and is followed at once
 * by a refresh, so the highlight follows the click.
 */
#include "playback/manual/frPalette.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>

#include "controls/GuiText.h"
#include "library/fPicture.h"

namespace {

constexpr int kSlotsPerColumn = 8;
constexpr int kSlotSize = 40;

}  // namespace

TPaletteFrame::TPaletteFrame(LuPaletteControl& control, Wheel wheel, const QString& prefix, const QString& caption,
                             QWidget* parent)
    : QWidget(parent), control_(control), wheel_(wheel), caption_(caption) {
  auto* row = new QHBoxLayout(this);
  auto* palette = new QGridLayout;
  palette->setSpacing(2);
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString("%1Slot%2Btn").arg(prefix).arg(k + 1));
    button->setCheckable(true);
    button->setFixedSize(kSlotSize, kSlotSize);
    button->setIconSize(QSize(kSlotSize - 6, kSlotSize - 6));
    connect(button, &QToolButton::clicked, this, [this, k] { clicked(k); });
    const int index = static_cast<int>(k);
    // Slot k goes to row k % 8, column k / 8, so k = 8 starts the second column at row 0.
    palette->addWidget(button, index % kSlotsPerColumn, index / kSlotsPerColumn);
    slots_[k] = button;
  }
  row->addLayout(palette);

  const std::array<QString, 3> labels{caption, tr8("Control 1"), tr8("Control 2")};
  for (std::size_t i = 0; i < strips_.size(); ++i) {
    // Strip 0 is named prefix + "Wheel", and strips 1 and 2 are named prefix + "Control1" and
    // "Control2"; only the wheel strip's label is the bare caption.
    const QString name = QString("%1%2").arg(prefix, i == 0 ? QString("Wheel") : QString("Control%1").arg(i));
    auto* strip = new TDimmerStrip(name, i == 0 ? labels[i] : caption + " " + labels[i], this);
    strip->bindTo(control_.strips(), i);
    strips_[i] = strip;
    row->addWidget(strip);
  }
  rebuild();
}

void TPaletteFrame::rebuild() {
  const LuClubDevice* first = control_.strips().targets().first();
  const std::vector<LuIcon> none;
  // With no first fixture, the empty list leaves every slot as an empty frame.
  const std::vector<LuIcon>& icons = first ? wheelOf(*first->type, wheel_).slots : none;
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    QToolButton* button = slots_[k];
    // Names carry the page and the slot's number, so equal slot names stay apart.
    const QString place = QString("%1 %2").arg(caption_).arg(k + 1);
    if (k < icons.size()) {
      const QString name = toQ(icons[k].name);
      const QPixmap picture = pictureOf(icons[k].picture);
      button->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
      button->setToolTip(name);
      button->setAccessibleName(name.isEmpty() ? place : place + ": " + name);
    } else {
      button->setIcon(QIcon());
      button->setToolTip(QString());
      button->setAccessibleName(place);
    }
  }
}

void TPaletteFrame::clicked(std::size_t slot) {
  control_.click(slot);
  refresh();
}

void TPaletteFrame::refresh() {
  const PaletteView view = control_.refresh();
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    // Slots at or past view.slots are disabled, and a slot is checked only when its index equals
    // the highlighted one.
    slots_[k]->setEnabled(k < view.slots);
    slots_[k]->setChecked(view.highlighted == k);
  }
  for (std::size_t i = 0; i < strips_.size(); ++i) {
    // A strip is shown only when the view has a visible entry for it; the others are hidden
    // without being repainted.
    const bool shown = i < view.strips.size() && view.strips[i].visible;
    if (shown) strips_[i]->showView(view.strips[i]);
    strips_[i]->setVisible(shown);
  }
}
