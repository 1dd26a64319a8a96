#include "playback/manual/fPanTilt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "controls/GuiText.h"
#include "controls/PTrackPadAccessible.h"
#include "controls/fTranslate.h"
#include "playback/manual/fSplitEffect.h"

namespace {

constexpr std::array<std::int32_t, 6> kResolutions{1, 16, 32, 64, 128, 256};
constexpr int kPadSize = 257;

TPTrackBar* modifierBar(const QString& name, const QString& caption, int min, int max, QWidget* parent) {
  auto* bar = new TPTrackBar(parent);
  bar->setObjectName(name);
  bar->setVertical(false);
  bar->setMin(min);
  bar->setMax(max);
  bar->setCaption(caption);
  bar->setAccessibleName(caption);
  bar->setFixedSize(220, 26);
  return bar;
}

}  // namespace

TPanTiltForm::TPanTiltForm(LuDmxSpace& space, LuGenList& presets, QWidget* owner)
    : TManualWindow(ManualWindow::PanTilt, owner), control_(space), generators_(space), presets_(presets) {
  InstallTrackPadAccessibility();
  setObjectName("TPanTiltForm");
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(buildPad());
  layout->addWidget(buildControllers());
  layout->addWidget(buildGenerators(), 0, Qt::AlignTop);
  TranslateForm(this);
}

QPushButton* TPanTiltForm::addButton(const QString& name, const QString& caption, bool checkable) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setCheckable(checkable);
  button->setAutoDefault(false);
  return button;
}

QWidget* TPanTiltForm::buildPad() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);

  pad_ = new TPTrackPad(box);
  pad_->setObjectName("PanTiltPad");
  pad_->setAccessibleName(tr8("Pan/Tilt"));
  pad_->setFixedSize(kPadSize, kPadSize);
  pad_->setMaxX(65535);
  pad_->setMaxY(65535);
  pad_->setMeshX(8);
  pad_->setMeshY(8);
  pad_->setCrossWidth(1);
  pad_->setCrossColor(Qt::darkGray);
  pad_->setMeshColor(Qt::gray);
  pad_->setPosition(LuPanTiltControl::kCenter, LuPanTiltControl::kCenter);
  connect(pad_, &TPTrackPad::OnChange, this, &TPanTiltForm::padMoved);
  column->addWidget(pad_);

  auto* resolutions = new QHBoxLayout;
  for (std::size_t i = 0; i < kResolutions.size(); ++i) {
    const QString step = QString::number(kResolutions[i]);
    QPushButton* button = addButton("Res" + step + "Btn", step, true);
    button->setAccessibleName(tr8("Resolution") + " " + step);
    button->setFixedWidth(36);
    connect(button, &QPushButton::clicked, this, [this, i] {
      control_.setResolution(kResolutions[i]);
      refreshNow();
    });
    resolutionBtns_[i] = button;
    resolutions->addWidget(button);
  }
  column->addLayout(resolutions);

  auto* arrows = new QGridLayout;
  const auto arrow = [&](const QString& name, const QString& caption, const char* accessible, PadArrow direction,
                         int row, int col) {
    QPushButton* button = addButton(name, caption);
    button->setAccessibleName(tr8(accessible));
    button->setAutoRepeat(true);
    connect(button, &QPushButton::clicked, this, [this, direction] {
      control_.arrow(direction);
      refreshNow();
    });
    arrows->addWidget(button, row, col);
  };
  arrow("UpBtn", "^", "up", PadArrow::Up, 0, 1);
  arrow("LeftBtn", "<", "left", PadArrow::Left, 1, 0);
  arrow("RightBtn", ">", "right", PadArrow::Right, 1, 2);
  arrow("DownBtn", "v", "down", PadArrow::Down, 2, 1);
  QPushButton* center = addButton("CenterBtn", "center");
  connect(center, &QPushButton::clicked, this, [this] {
    control_.center();
    refreshNow();
  });
  arrows->addWidget(center, 1, 1);
  autoBtn_ = addButton("AutoBtn", "Auto", true);
  connect(autoBtn_, &QPushButton::clicked, this, &TPanTiltForm::autoClicked);
  arrows->addWidget(autoBtn_, 2, 2);
  column->addLayout(arrows);
  return box;
}

QWidget* TPanTiltForm::buildControllers() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < controllers_.size(); ++i) {
    const QString number = QString::number(i + 1);
    auto* strip = new TDimmerStrip("Control" + number, tr8("Controller") + " " + number, box);
    strip->bindTo(control_.strips(), i);
    controllers_[i] = strip;
    row->addWidget(strip);
  }
  return box;
}

QGroupBox* TPanTiltForm::buildGenerators() {
  genGroup_ = new QGroupBox("Generator", this);
  genGroup_->setObjectName("GenGroup");
  auto* grid = new QGridLayout(genGroup_);

  presetCombo_ = new QComboBox(genGroup_);
  presetCombo_->setObjectName("PresetCombo");
  auto* presetLabel = new QLabel("Preset", genGroup_);
  presetLabel->setObjectName("PresetLabel");
  presetLabel->setBuddy(presetCombo_);
  grid->addWidget(presetLabel, 0, 0);
  grid->addWidget(presetCombo_, 0, 1);
  QPushButton* load = addButton("LoadBtn", "Load");
  connect(load, &QPushButton::clicked, this, &TPanTiltForm::loadPreset);
  grid->addWidget(load, 0, 2);

  QPushButton* on = addButton("GenOnBtn", "ON");
  connect(on, &QPushButton::clicked, this, [this] {
    generators_.enable(selection());
    refreshNow();
  });
  grid->addWidget(on, 1, 0);
  QPushButton* off = addButton("GenOffBtn", "OFF");
  connect(off, &QPushButton::clicked, this, [this] {
    generators_.disable(selection());
    refreshNow();
  });
  grid->addWidget(off, 1, 1);

  amplitudeBar_ = modifierBar("AmplitudeTBar", "Amplitude", 0, 100, genGroup_);
  connect(amplitudeBar_, &TPTrackBar::OnChange, this, [this] {
    if (!painting_) generators_.setMasterAmplitude(selection(), amplitudeBar_->Position());
  });
  grid->addWidget(amplitudeBar_, 2, 0, 1, 3);
  speedBar_ = modifierBar("SpeedTBar", "Speed", -100, 100, genGroup_);
  connect(speedBar_, &TPTrackBar::OnChange, this, [this] {
    if (!painting_) generators_.setMasterSpeed(selection(), speedBar_->Position());
  });
  grid->addWidget(speedBar_, 3, 0, 1, 3);
  phaseBar_ = modifierBar("PhaseTBar", "Phase", 0, 359, genGroup_);
  connect(phaseBar_, &TPTrackBar::OnChange, this, [this] {
    if (!painting_) generators_.setMasterPhase(selection(), phaseBar_->Position());
  });
  grid->addWidget(phaseBar_, 4, 0, 1, 3);

  backwardsBtn_ = addButton("BackwardsBtn", "<<", true);
  backwardsBtn_->setAccessibleName(tr8("Backwards"));
  forwardsBtn_ = addButton("ForwardsBtn", ">>", true);
  forwardsBtn_->setAccessibleName(tr8("Forwards"));
  for (const bool side : {false, true}) {
    QPushButton* button = side ? forwardsBtn_ : backwardsBtn_;
    connect(button, &QPushButton::clicked, this, [this, side] {
      generators_.setMasterDirection(selection(), side);
      refreshNow();
    });
  }
  grid->addWidget(backwardsBtn_, 5, 0);
  grid->addWidget(forwardsBtn_, 5, 1);

  QPushButton* properties = addButton("PropertiesBtn", "Properties");
  connect(properties, &QPushButton::clicked, this, &TPanTiltForm::propertiesClicked);
  grid->addWidget(properties, 6, 0);
  QPushButton* split = addButton("SplitBtn", "Split effect");
  connect(split, &QPushButton::clicked, this, &TPanTiltForm::splitEffect);
  grid->addWidget(split, 6, 1, 1, 2);
  return genGroup_;
}

bool TPanTiltForm::takeSelection(const FixtureSelection& selection) { return control_.update(selection); }

void TPanTiltForm::padMoved() {
  if (painting_) return;
  control_.moveTo(static_cast<std::uint16_t>(pad_->PositionX()), static_cast<std::uint16_t>(pad_->PositionY()));
}

void TPanTiltForm::autoClicked(bool down) {
  if (down)
    control_.pressAuto();
  else
    control_.releaseAuto();
  refreshNow();
}

void TPanTiltForm::loadPreset() {
  const int row = presetCombo_->currentIndex();
  if (row < 0 || static_cast<std::size_t>(row) >= presets_.Count()) return;
  generators_.applyPreset(selection(), presets_.At(static_cast<std::size_t>(row)));
  refreshNow();
}

void TPanTiltForm::splitEffect() {
  TSplitEffectForm dialog(panTiltFixtureCount(selection()), this);
  if (dialog.exec() != QDialog::Accepted) return;
  generators_.splitPhases(selection(), dialog.step());
  refreshNow();
}

void TPanTiltForm::refresh() {
  const PanTiltView view = control_.refresh();
  painting_ = true;
  pad_->setPosition(view.x, view.y);
  pad_->setMouseStepX(view.mouseStep);
  pad_->setMouseStepY(view.mouseStep);
  for (std::size_t i = 0; i < kResolutions.size(); ++i) {
    resolutionBtns_[i]->setEnabled(!view.eightBit);
    resolutionBtns_[i]->setChecked(view.mouseStep == kResolutions[i]);
  }
  autoBtn_->setChecked(view.held);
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
  for (QWidget* control : std::initializer_list<QWidget*>{amplitudeBar_, speedBar_, phaseBar_, backwardsBtn_, forwardsBtn_})
    control->setEnabled(view.has_value());
  if (!view) return;
  amplitudeBar_->setPosition(view->masterAmplitude);
  speedBar_->setPosition(view->masterSpeed);
  phaseBar_->setPosition(view->masterPhase);
  forwardsBtn_->setChecked(view->masterDirection);
  backwardsBtn_->setChecked(!view->masterDirection);
}

void TPanTiltForm::refreshPresets() {
  QStringList names;
  for (std::size_t i = 0; i < presets_.Count(); ++i) names << toQ(presets_.At(i).name);
  QStringList shown;
  for (int i = 0; i < presetCombo_->count(); ++i) shown << presetCombo_->itemText(i);
  if (names == shown) return;
  const QSignalBlocker blocker(presetCombo_);
  presetCombo_->clear();
  presetCombo_->addItems(names);
}

void TPanTiltForm::hideEvent(QHideEvent* event) {
  TManualWindow::hideEvent(event);
  Q_EMIT hidden();
}
