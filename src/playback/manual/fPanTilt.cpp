/*
 * Builds the Pan/Tilt window and wires each control to one of two models. The pan/tilt control
 * serves the pad, resolution, arrows, centre, Auto and controller strips. The generator editor
 * serves the master generator group, presets and split. Refresh paints both from snapshots with
 * painting_ set, so the pad and bar change signals it causes are ignored rather than written back
 * as edits. Commands call refreshNow so their result shows without waiting for the timer.
 */
#include "playback/manual/fPanTilt.h"

#include <QSignalBlocker>

#include "controls/GuiText.h"
#include "controls/PTrackPadAccessible.h"
#include "controls/fTranslate.h"
#include "playback/manual/fSplitEffect.h"
#include "ui_fPanTilt.h"

namespace {

// Pad step sizes in the order of Res1Btn to Res256Btn. Refresh checks the button whose value
// equals the snapshot's mouse step.
constexpr std::array<std::int32_t, 6> kResolutions{1, 16, 32, 64, 128, 256};

}  // namespace

TPanTiltForm::TPanTiltForm(LuDmxSpace& space, LuGenList& presets, QWidget* owner)
    : TManualWindow(ManualWindow::PanTilt, owner),
      ui_(std::make_unique<Ui::TPanTiltForm>()),
      control_(space),
      generators_(space),
      presets_(presets) {
  InstallTrackPadAccessibility();
  ui_->setupUi(this);
  TranslateForm(this);
  // Names for the controls whose captions are signs.
  ui_->PanTiltPad->setAccessibleName(tr8("Pan/Tilt"));
  ui_->UpBtn->setAccessibleName(tr8("up"));
  ui_->DownBtn->setAccessibleName(tr8("down"));
  ui_->LeftBtn->setAccessibleName(tr8("left"));
  ui_->RightBtn->setAccessibleName(tr8("right"));
  ui_->BackwardsBtn->setAccessibleName(tr8("Backwards"));
  ui_->ForwardsBtn->setAccessibleName(tr8("Forwards"));
  connectPad();
  addControllers();
  connectGenerators();
}

TPanTiltForm::~TPanTiltForm() = default;

void TPanTiltForm::connectPad() {
  // Starts the pad centred until the first refresh paints the fixture's real position.
  ui_->PanTiltPad->setPosition(LuPanTiltControl::kCenter, LuPanTiltControl::kCenter);
  connect(ui_->PanTiltPad, &TPTrackPad::OnChange, this, &TPanTiltForm::padMoved);
  resolutionBtns_ = {ui_->Res1Btn, ui_->Res16Btn, ui_->Res32Btn, ui_->Res64Btn, ui_->Res128Btn, ui_->Res256Btn};
  for (std::size_t i = 0; i < kResolutions.size(); ++i) {
    resolutionBtns_[i]->setAccessibleName(tr8("Resolution") + " " + QString::number(kResolutions[i]));
    connect(resolutionBtns_[i], &QPushButton::clicked, this, [this, i] {
      control_.setResolution(kResolutions[i]);
      refreshNow();
    });
  }
  const std::array<std::pair<QPushButton*, PadArrow>, 4> arrows{
      {{ui_->UpBtn, PadArrow::Up}, {ui_->DownBtn, PadArrow::Down}, {ui_->LeftBtn, PadArrow::Left},
       {ui_->RightBtn, PadArrow::Right}}};
  for (const auto& [button, direction] : arrows) {
    button->setAutoRepeat(true);
    // direction is copied into its own capture because C++17 lambdas cannot capture a structured
    // binding by name.
    connect(button, &QPushButton::clicked, this, [this, direction = direction] {
      control_.arrow(direction);
      refreshNow();
    });
  }
  connect(ui_->CenterBtn, &QPushButton::clicked, this, [this] {
    control_.center();
    refreshNow();
  });
  // clicked passes the button's checked state as down, so checking and unchecking map to press and
  // release.
  connect(ui_->AutoBtn, &QPushButton::clicked, this, &TPanTiltForm::autoClicked);
}

void TPanTiltForm::addControllers() {
  for (std::size_t i = 0; i < controllers_.size(); ++i) {
    const QString number = QString::number(i + 1);
    auto* strip = new TDimmerStrip("Control" + number, tr8("Controller") + " " + number, ui_->ControllersPanel);
    strip->bindTo(control_.strips(), i);
    controllers_[i] = strip;
    ui_->ControllersLayout->addWidget(strip);
  }
}

void TPanTiltForm::connectGenerators() {
  connect(ui_->LoadBtn, &QPushButton::clicked, this, &TPanTiltForm::loadPreset);
  connect(ui_->GenOnBtn, &QPushButton::clicked, this, [this] {
    generators_.enable(selection());
    refreshNow();
  });
  connect(ui_->GenOffBtn, &QPushButton::clicked, this, [this] {
    generators_.disable(selection());
    refreshNow();
  });
  // The bars edit only on user moves. The setPosition calls from refresh arrive while painting_ is
  // set and are dropped.
  connect(ui_->AmplitudeTBar, &TPTrackBar::OnChange, this, [this] {
    if (!painting_) generators_.setMasterAmplitude(selection(), ui_->AmplitudeTBar->Position());
  });
  connect(ui_->SpeedTBar, &TPTrackBar::OnChange, this, [this] {
    if (!painting_) generators_.setMasterSpeed(selection(), ui_->SpeedTBar->Position());
  });
  connect(ui_->PhaseTBar, &TPTrackBar::OnChange, this, [this] {
    if (!painting_) generators_.setMasterPhase(selection(), ui_->PhaseTBar->Position());
  });
  // false wires BackwardsBtn and true wires ForwardsBtn; the flag is passed on as the master
  // direction.
  for (const bool side : {false, true}) {
    QPushButton* button = side ? ui_->ForwardsBtn : ui_->BackwardsBtn;
    connect(button, &QPushButton::clicked, this, [this, side] {
      generators_.setMasterDirection(selection(), side);
      refreshNow();
    });
  }
  connect(ui_->PropertiesBtn, &QPushButton::clicked, this, &TPanTiltForm::propertiesClicked);
  connect(ui_->SplitBtn, &QPushButton::clicked, this, &TPanTiltForm::splitEffect);
}

bool TPanTiltForm::takeSelection(const FixtureSelection& selection) { return control_.update(selection); }

void TPanTiltForm::padMoved() {
  // Ignores the OnChange raised by refresh's own setPosition.
  if (painting_) return;
  control_.moveTo(static_cast<std::uint16_t>(ui_->PanTiltPad->PositionX()),
                  static_cast<std::uint16_t>(ui_->PanTiltPad->PositionY()));
}

void TPanTiltForm::autoClicked(bool down) {
  if (down)
    control_.pressAuto();
  else
    control_.releaseAuto();
  refreshNow();
}

void TPanTiltForm::loadPreset() {
  const int row = ui_->PresetCombo->currentIndex();
  // An empty combo gives row -1, and a list that shrank since the last refresh can leave the row
  // past the end. Both cases do nothing.
  if (row < 0 || static_cast<std::size_t>(row) >= presets_.Count()) return;
  generators_.applyPreset(selection(), presets_.At(static_cast<std::size_t>(row)));
  refreshNow();
}

void TPanTiltForm::splitEffect() {
  // The dialog starts from the number of pan/tilt fixtures in the selection, and the accepted step
  // spreads their phases.
  TSplitEffectForm dialog(panTiltFixtureCount(selection()), this);
  if (dialog.exec() != QDialog::Accepted) return;
  generators_.splitPhases(selection(), dialog.step());
  refreshNow();
}

void TPanTiltForm::refresh() {
  const PanTiltView view = control_.refresh();
  // Held for the whole repaint, refreshGenerators included, so no change signal counts as an edit.
  painting_ = true;
  ui_->PanTiltPad->setPosition(view.x, view.y);
  ui_->PanTiltPad->setMouseStepX(view.mouseStep);
  ui_->PanTiltPad->setMouseStepY(view.mouseStep);
  for (std::size_t i = 0; i < kResolutions.size(); ++i) {
    // With an 8-bit fixture every resolution button is disabled, but the one matching the step
    // still shows checked.
    resolutionBtns_[i]->setEnabled(!view.eightBit);
    // For example, step 64 checks only Res64Btn, and a step not in the table checks none.
    resolutionBtns_[i]->setChecked(view.mouseStep == kResolutions[i]);
  }
  ui_->AutoBtn->setChecked(view.held);
  for (std::size_t i = 0; i < controllers_.size(); ++i) {
    const bool shown = i < view.strips.size() && view.strips[i].visible;
    if (shown) controllers_[i]->showView(view.strips[i]);
    controllers_[i]->setVisible(shown);
  }
  refreshGenerators();
  painting_ = false;
}

void TPanTiltForm::refreshGenerators() {
  refreshPresets();
  const auto view = generators_.view(selection());
  for (QWidget* control : std::initializer_list<QWidget*>{ui_->AmplitudeTBar, ui_->SpeedTBar, ui_->PhaseTBar,
                                                          ui_->BackwardsBtn, ui_->ForwardsBtn})
    control->setEnabled(view.has_value());
  if (!view) return;
  ui_->AmplitudeTBar->setPosition(view->masterAmplitude);
  ui_->SpeedTBar->setPosition(view->masterSpeed);
  ui_->PhaseTBar->setPosition(view->masterPhase);
  ui_->ForwardsBtn->setChecked(view->masterDirection);
  ui_->BackwardsBtn->setChecked(!view->masterDirection);
}

void TPanTiltForm::refreshPresets() {
  QStringList names;
  for (std::size_t i = 0; i < presets_.Count(); ++i) names << toQ(presets_.At(i).name);
  QStringList shown;
  for (int i = 0; i < ui_->PresetCombo->count(); ++i) shown << ui_->PresetCombo->itemText(i);
  // The combo is rebuilt only when the names differ, so the chosen row survives unchanged
  // refreshes.
  if (names == shown) return;
  // Signals are blocked so clearing and refilling the combo emits no index change.
  const QSignalBlocker blocker(ui_->PresetCombo);
  ui_->PresetCombo->clear();
  ui_->PresetCombo->addItems(names);
}

void TPanTiltForm::hideEvent(QHideEvent* event) {
  // The base stops the timer first, then listeners learn the window is gone.
  TManualWindow::hideEvent(event);
  Q_EMIT hidden();
}
