/*
 * The device page for the second colour mixer: an Active box, an RGB/CMY choice and three channel
 * rows, each a TDimmerGroup on one of the mixer's colours. User changes go through edit_, and each
 * change calls refreshFromType. refreshFromType reloads edit_, sets the controls from mixer_ with
 * their signals blocked, refreshes the rows and recolours the row captions.
 */
#include "library/frColorMixer.h"

#include <QColor>
#include <QSignalBlocker>

#include "controls/fTranslate.h"
#include "library/Colormix.h"
#include "library/fEditDone.h"
#include "library/frDimmerGroup.h"
#include "ui_frColorMixer.h"

namespace {

using enum DimmerField;

// Light captions sit on a dark patch and dark ones on the page, so yellow stays readable.
QString captionStyle(Rgb rgb) {
  const QColor colour(rgb.red, rgb.green, rgb.blue);
  // These are Rec. 709 luma weights. Pure yellow (255,255,0) gives about 236, which is above 128,
  // so its caption gets the dark patch. Pure blue gives about 18 and stays on the page background.
  const double luminance = 0.2126 * rgb.red + 0.7152 * rgb.green + 0.0722 * rgb.blue;
  const QString patch = luminance > 128 ? QStringLiteral("#303030") : QStringLiteral("transparent");
  return QStringLiteral(
             "QGroupBox { font-weight: bold; } QGroupBox::title { color: %1; background: %2; padding: 0 3px; }")
      .arg(colour.name(), patch);
}

}  // namespace

TColorMixerFrame::TColorMixerFrame(LuColorMixer& mixer, QWidget* parent)
    : TDevicePage(parent), ui_(std::make_unique<Ui::TColorMixerFrame>()), mixer_(mixer), edit_(mixer) {
  ui_->setupUi(this);
  TranslateForm(this);
  const std::vector<DimmerField> fields = {ActiveShown, Channel, Min, Max, NameShown, Invert};
  rows_ = {new TDimmerGroup("R", "Colour1", fields, edit_.colour1, mixer.colour1, this),
           new TDimmerGroup("G", "Colour2", fields, edit_.colour2, mixer.colour2, this),
           new TDimmerGroup("B", "Colour3", fields, edit_.colour3, mixer.colour3, this)};
  for (TDimmerGroup* row : rows_) ui_->ColoursLayout->addWidget(row);

  connect(ui_->ActiveChk, &QCheckBox::toggled, this, [this](bool on) {
    edit_.setActive(on);
    refreshFromType();
  });
  connect(ui_->RgbRBtn, &QRadioButton::toggled, this, [this](bool on) {
    edit_.setRgb(on);
    refreshFromType();
  });
  refreshFromType();
}

TColorMixerFrame::~TColorMixerFrame() { TakePendingEdit(*this); }

void TColorMixerFrame::refreshFromType() {
  edit_.refresh();
  {
    // Blocked so that setting the controls from the type does not call back into edit_ and refresh
    // a second time.
    const QSignalBlocker quietActive(ui_->ActiveChk);
    const QSignalBlocker quietRgb(ui_->RgbRBtn);
    const QSignalBlocker quietCmy(ui_->CmyRBtn);
    ui_->ActiveChk->setChecked(mixer_.active);
    (mixer_.rgb ? ui_->RgbRBtn : ui_->CmyRBtn)->setChecked(true);
  }
  // The mode controls are greyed out while the mixer is inactive.
  ui_->ModeLbl->setEnabled(mixer_.active);
  ui_->RgbRBtn->setEnabled(mixer_.active);
  ui_->CmyRBtn->setEnabled(mixer_.active);
  for (TDimmerGroup* row : rows_) row->refresh();
  paintCaptions();
}

void TColorMixerFrame::paintCaptions() {
  const std::array<Rgb, 3> colours = edit_.captionColours();
  // captionColours gives one colour per row, in the same order as rows_.
  for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->setStyleSheet(captionStyle(colours[i]));
}
