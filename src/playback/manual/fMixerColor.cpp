/*
 * Builds the colour mixer window. Three strips created in code report moves and Auto presses
 * straight to the mixer control by index, and the colour dialog sends a whole colour to it.
 * Refresh shows a strip only when the snapshot has a visible view at its index, and repaints the
 * swatch only when its colour changed. shownSwatch_ is also the dialog's starting colour.
 */
#include "playback/manual/fMixerColor.h"

#include <QColorDialog>
#include <QLabel>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "ui_fMixerColor.h"

namespace {

QColor colourOf(const Rgb& rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// The stylesheet and the accessible description both carry the colour's #rrggbb name, so a screen
// reader reports what the swatch paints.
void paintSwatch(QLabel& swatch, const Rgb& rgb) {
  const QColor colour = colourOf(rgb);
  swatch.setStyleSheet(QString("background-color: %1; border: 1px solid black;").arg(colour.name()));
  swatch.setAccessibleDescription(colour.name());
}

}  // namespace

TMixerColorForm::TMixerColorForm(LuDmxSpace& space, QWidget* owner)
    : TManualWindow(ManualWindow::ColourMixer, owner), ui_(std::make_unique<Ui::TMixerColorForm>()), control_(space) {
  ui_->setupUi(this);
  TranslateForm(this);
  addStrips();
  ui_->SwatchPanel->setAccessibleName(tr8("Colour shown"));
  // Paints shownSwatch_'s initial value so the panel has a colour before the first refresh.
  paintSwatch(*ui_->SwatchPanel, shownSwatch_);
  connect(ui_->ColorDlgBtn, &QPushButton::clicked, this, &TMixerColorForm::chooseColour);
}

TMixerColorForm::~TMixerColorForm() = default;

void TMixerColorForm::addStrips() {
  for (std::size_t i = 0; i < strips_.size(); ++i) {
    const QString number = QString::number(i + 1);
    auto* strip = new TDimmerStrip("Colour" + number, tr8("Colour") + " " + number, this);
    // The three bars write together, so the strip reports to the mixer instead of a strip group.
    connect(strip, &TDimmerStrip::moved, this,
            [this, i](int position) { control_.move(i, static_cast<std::uint8_t>(position)); });
    connect(strip, &TDimmerStrip::autoPressed, this, [this, i] { control_.pressAuto(i); });
    connect(strip, &TDimmerStrip::autoReleased, this, [this, i] { control_.strips().releaseAuto(i); });
    strips_[i] = strip;
    ui_->StripsLayout->addWidget(strip);
  }
}

bool TMixerColorForm::takeSelection(const FixtureSelection& selection) { return control_.update(selection); }

void TMixerColorForm::chooseColour() {
  QColorDialog dialog(colourOf(shownSwatch_), this);
  dialog.setObjectName("ColorDlg");
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // Cancel leaves the mixer and the swatch untouched.
  if (dialog.exec() != QDialog::Accepted) return;
  const QColor chosen = dialog.selectedColor();
  // QColor components are already in 0 to 255, so the casts keep each value.
  control_.chooseColour({static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
                         static_cast<std::uint8_t>(chosen.blue())});
  // Repaints at once, so the swatch and bars show the chosen colour without waiting for the timer.
  refreshNow();
}

void TMixerColorForm::refresh() {
  const ColorMixerView view = control_.refresh();
  for (std::size_t i = 0; i < strips_.size(); ++i) {
    // A snapshot with fewer views hides the remaining strips. For example, two views leave strip 3
    // hidden.
    const bool shown = i < view.strips.size() && view.strips[i].visible;
    if (shown) strips_[i]->showView(view.strips[i]);
    strips_[i]->setVisible(shown);
  }
  // The swatch stylesheet is rewritten only when the colour changed.
  if (view.swatch == shownSwatch_) return;
  shownSwatch_ = view.swatch;
  paintSwatch(*ui_->SwatchPanel, shownSwatch_);
}
