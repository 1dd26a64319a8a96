/*
 * Edits pan and tilt through one LuPanTiltEdit: the Active switch, the 8 or 16 bit mode, the
 * coarse and fine channels, and two controller groups bound to the binding's control1 and
 * control2. The page-wide Active flag decides whether each controller's Active box may be used, so
 * refreshFromType copies it into both controller bindings before they refresh. Channel edits are
 * read back after each change, and the fine channels are enabled only while the page is active and
 * the binding's fineEnabled() allows them.
 */
#include "library/frPanTilt.h"

#include <QSignalBlocker>
#include <initializer_list>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "library/Pantilt.h"
#include "library/fEditDone.h"
#include "library/frDimmerGroup.h"
#include "ui_frPanTilt.h"

TPanTiltFrame::TPanTiltFrame(LuPanTilt& panTilt, QWidget* parent)
    : TDevicePage(parent), ui_(std::make_unique<Ui::TPanTiltFrame>()), panTilt_(panTilt), edit_(panTilt) {
  ui_->setupUi(this);
  TranslateForm(this);
  // Runs after TranslateForm, so the names are built from translated labels.
  nameChannelEdits();
  controller1_ = new TDimmerGroup("Controller 1 - Pan/Tilt", "Controller1", kDimmerGroupFields, edit_.control1,
                                  panTilt.control1, this);
  controller2_ = new TDimmerGroup("Controller 2 - Pan/Tilt", "Controller2", kDimmerGroupFields, edit_.control2,
                                  panTilt.control2, this);
  ui_->ControllersLayout->addWidget(controller1_);
  ui_->ControllersLayout->addWidget(controller2_);

  connect(ui_->ActiveChk, &QCheckBox::toggled, this, [this](bool on) {
    edit_.setActive(on);
    // Active changes the controllers' check boxes and every enabled state, so the whole page is
    // refreshed.
    refreshFromType();
  });
  // Only the 8 bit button's toggled is watched; its state alone gives the mode.
  connect(ui_->Bit8RBtn, &QRadioButton::toggled, this, [this](bool on) {
    edit_.setEightBit(on);
    // The mode only changes which channels are usable, through fineEnabled().
    enableControls();
  });
  bindChannel(*ui_->PanCoarseEdit, &LuPanTiltEdit::setPanCoarseText);
  bindChannel(*ui_->PanFineEdit, &LuPanTiltEdit::setPanFineText);
  bindChannel(*ui_->TiltCoarseEdit, &LuPanTiltEdit::setTiltCoarseText);
  bindChannel(*ui_->TiltFineEdit, &LuPanTiltEdit::setTiltFineText);
  refreshFromType();
}

TPanTiltFrame::~TPanTiltFrame() { TakePendingEdit(*this); }

// Each edit is named by its row and its caption: "PAN Channel 8 bit".
void TPanTiltFrame::nameChannelEdits() {
  const auto name = [](QLineEdit& edit, const QLabel& row, const QLabel& caption) {
    // simplified() folds the row label's line breaks and runs of spaces into single spaces.
    edit.setAccessibleName(row.text().simplified() + " " + caption.text());
  };
  name(*ui_->PanCoarseEdit, *ui_->PanLbl, *ui_->PanCoarseLbl);
  name(*ui_->PanFineEdit, *ui_->PanLbl, *ui_->PanFineLbl);
  name(*ui_->TiltCoarseEdit, *ui_->TiltLbl, *ui_->TiltCoarseLbl);
  name(*ui_->TiltFineEdit, *ui_->TiltLbl, *ui_->TiltFineLbl);
}

void TPanTiltFrame::bindChannel(QLineEdit& edit, bool (LuPanTiltEdit::*take)(std::string_view)) {
  WhenEditDone(edit, [this, &edit, take] {
    (edit_.*take)(fromQ(edit.text()));
    // Reads the channels back, so a refused value shows what the binding holds.
    showChannels();
  });
}

void TPanTiltFrame::refreshFromType() {
  // Controller Active boxes are usable only while pan/tilt itself is active; this is set before
  // the controllers refresh below.
  edit_.control1.checkBoxEnabled = panTilt_.active;
  edit_.control2.checkBoxEnabled = panTilt_.active;
  {
    // All three are blocked so that showing the state does not call setActive or setEightBit; the
    // 16 bit button is blocked too, because checking one button of the pair changes the other.
    const QSignalBlocker quietActive(ui_->ActiveChk);
    const QSignalBlocker quiet8(ui_->Bit8RBtn);
    const QSignalBlocker quiet16(ui_->Bit16RBtn);
    ui_->ActiveChk->setChecked(panTilt_.active);
    (panTilt_.eightBit ? ui_->Bit8RBtn : ui_->Bit16RBtn)->setChecked(true);
  }
  showChannels();
  enableControls();
  controller1_->refresh();
  controller2_->refresh();
}

void TPanTiltFrame::showChannels() {
  ui_->PanCoarseEdit->setText(QString::number(panTilt_.panCoarse));
  ui_->PanFineEdit->setText(QString::number(panTilt_.panFine));
  ui_->TiltCoarseEdit->setText(QString::number(panTilt_.tiltCoarse));
  ui_->TiltFineEdit->setText(QString::number(panTilt_.tiltFine));
}

void TPanTiltFrame::enableControls() {
  const bool active = panTilt_.active;
  const std::initializer_list<QWidget*> whileActive = {ui_->ModeLbl, ui_->Bit8RBtn,      ui_->Bit16RBtn,
                                                       ui_->PanLbl,  ui_->PanCoarseLbl,  ui_->PanCoarseEdit,
                                                       ui_->TiltLbl, ui_->TiltCoarseLbl, ui_->TiltCoarseEdit};
  const std::initializer_list<QWidget*> fine = {ui_->PanFineLbl, ui_->PanFineEdit, ui_->TiltFineLbl, ui_->TiltFineEdit};
  for (QWidget* control : whileActive) control->setEnabled(active);
  // For example, fineEnabled() may hold fine channels back in 8 bit mode, but only while the page
  // is active is it consulted at all.
  for (QWidget* control : fine) control->setEnabled(active && edit_.fineEnabled());
}
