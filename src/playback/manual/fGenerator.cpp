/*
 * Floating tool window that edits the pan/tilt generator of the current selection through editor_.
 * Bars and direction buttons call editor_ setters and then repaintNow. A timer, running only while
 * the window is shown, calls refreshNow, which repaints only when the editor's view has changed.
 * painting_ stays set while paint moves the controls, so their change signals do not feed back as
 * edits. Presets are chosen through the Generators list dialog and saved under a name from
 * TNameForm.
 */
#include "playback/manual/fGenerator.h"

#include <QCloseEvent>

#include "controls/GuiText.h"
#include "controls/PTrackBarAccessible.h"
#include "controls/fNameForm.h"
#include "controls/fTranslate.h"
#include "playback/manual/fGenList.h"
#include "ui_fGenerator.h"

TGeneratorForm::TGeneratorForm(LuDmxSpace& space, LuGenList& presets,
                               std::function<std::filesystem::path()> presetsFile, QWidget* owner)
    : QWidget(owner, Qt::Tool),
      ui_(std::make_unique<Ui::TGeneratorForm>()),
      editor_(space),
      presets_(presets),
      presetsFile_(std::move(presetsFile)) {
  InstallTrackBarAccessibility();
  ui_->setupUi(this);
  TranslateForm(this);
  connectBars();
  connectDirections();
  connect(ui_->GeneratorsBtn, &QPushButton::clicked, this, &TGeneratorForm::choosePreset);
  connect(ui_->SaveBtn, &QPushButton::clicked, this, &TGeneratorForm::savePreset);
  // The timer runs only between showEvent and hideEvent.
  timer_.setInterval(kRefreshMs);
  connect(&timer_, &QTimer::timeout, this, &TGeneratorForm::refreshNow);
}

TGeneratorForm::~TGeneratorForm() = default;

void TGeneratorForm::connectBars() {
  // Each lambda reads selection_ when the bar moves, not when it was connected.
  onBar(ui_->MasterAmplitudeTBar, [this](std::int32_t v) { editor_.setMasterAmplitude(selection_, v); });
  onBar(ui_->MasterSpeedTBar, [this](std::int32_t v) { editor_.setMasterSpeed(selection_, v); });
  onBar(ui_->MasterPhaseTBar, [this](std::int32_t v) { editor_.setMasterPhase(selection_, v); });
  for (const GenAxis axis : {GenAxis::Pan, GenAxis::Tilt}) {
    const bool pan = axis == GenAxis::Pan;
    onBar(pan ? ui_->PanAmplitudeTBar : ui_->TiltAmplitudeTBar,
          [this, axis](std::int32_t v) { editor_.setBaseAmplitude(selection_, axis, v); });
    onBar(pan ? ui_->PanSpeedTBar : ui_->TiltSpeedTBar,
          [this, axis](std::int32_t v) { editor_.setBaseSpeed(selection_, axis, v); });
    onBar(pan ? ui_->PanPhaseTBar : ui_->TiltPhaseTBar,
          [this, axis](std::int32_t v) { editor_.setBasePhase(selection_, axis, v); });
  }
}

void TGeneratorForm::connectDirections() {
  // right is true for the Right buttons; paint checks Right when a direction is true.
  for (const bool right : {false, true}) {
    onButton(right ? ui_->MasterRightBtn : ui_->MasterLeftBtn,
             [this, right] { editor_.setMasterDirection(selection_, right); });
    onButton(right ? ui_->PanRightBtn : ui_->PanLeftBtn,
             [this, right] { editor_.setDirection(selection_, GenAxis::Pan, right); });
    onButton(right ? ui_->TiltRightBtn : ui_->TiltLeftBtn,
             [this, right] { editor_.setDirection(selection_, GenAxis::Tilt, right); });
  }
}

// A bar the refresh moves must not edit the figure it shows.
void TGeneratorForm::onBar(TPTrackBar* bar, std::function<void(std::int32_t)> edit) {
  connect(bar, &TPTrackBar::OnChange, this, [this, bar, edit = std::move(edit)] {
    if (painting_) return;
    // After the edit the window is repainted from the model, so the bar shows the value the editor
    // kept.
    edit(bar->Position());
    repaintNow();
  });
}

void TGeneratorForm::onButton(QPushButton* button, std::function<void()> command) {
  connect(button, &QPushButton::clicked, this, [this, command = std::move(command)] {
    command();
    repaintNow();
  });
}

void TGeneratorForm::choosePreset() {
  // presetsFile_ is called each time, so the list dialog writes to the path current at that
  // moment.
  TGenListForm list(presets_, presetsFile_(), this);
  if (list.exec() != QDialog::Accepted || !list.chosen()) return;
  editor_.applyPreset(selection_, presets_.At(*list.chosen()));
  repaintNow();
}

void TGeneratorForm::savePreset() {
  std::string name;
  TNameForm form(this, name);
  if (form.exec() != 1) return;
  // Nothing is added when presetOf gives no preset for the selection.
  if (auto preset = editor_.presetOf(selection_, name)) presets_.Add(std::move(*preset));
}

void TGeneratorForm::toggle() {
  if (isVisible())
    hide();
  else
    show();
}

void TGeneratorForm::refreshNow() {
  auto view = editor_.view(selection_);
  // The whole window is disabled while the editor has no view for the selection.
  setEnabled(view.has_value());
  // Comparing with shown_ skips repainting on ticks where nothing changed.
  if (view && view != shown_) paint(*view);
  shown_ = std::move(view);
}

// After the user's own edit every control shows the model again, also a direction button the
// click unchecked while the figure stayed the same.
void TGeneratorForm::repaintNow() {
  shown_.reset();
  refreshNow();
}

void TGeneratorForm::paint(const GeneratorEditorView& view) {
  // While painting_ is set, onBar ignores the OnChange that the setPosition calls below raise.
  painting_ = true;
  setWindowTitle(toQ(view.caption));
  ui_->MasterLeftBtn->setChecked(!view.masterDirection);
  ui_->MasterRightBtn->setChecked(view.masterDirection);
  ui_->MasterAmplitudeTBar->setPosition(view.masterAmplitude);
  ui_->MasterSpeedTBar->setPosition(view.masterSpeed);
  ui_->MasterPhaseTBar->setPosition(view.masterPhase);
  const auto paintAxis = [](const GeneratorAxisView& axis, QPushButton* left, QPushButton* right,
                            TPTrackBar* amplitude, TPTrackBar* speed, TPTrackBar* phase) {
    left->setChecked(!axis.direction);
    right->setChecked(axis.direction);
    amplitude->setPosition(axis.amplitude);
    speed->setPosition(axis.speed);
    phase->setPosition(axis.phase);
  };
  paintAxis(view.pan, ui_->PanLeftBtn, ui_->PanRightBtn, ui_->PanAmplitudeTBar, ui_->PanSpeedTBar, ui_->PanPhaseTBar);
  paintAxis(view.tilt, ui_->TiltLeftBtn, ui_->TiltRightBtn, ui_->TiltAmplitudeTBar, ui_->TiltSpeedTBar,
            ui_->TiltPhaseTBar);
  painting_ = false;
}

void TGeneratorForm::showEvent(QShowEvent* event) {
  closed_ = false;
  // The window shows the current model at once instead of after the first tick.
  repaintNow();
  timer_.start();
  QWidget::showEvent(event);
}

void TGeneratorForm::hideEvent(QHideEvent* event) {
  // No refreshes run while hidden.
  timer_.stop();
  QWidget::hideEvent(event);
}

void TGeneratorForm::closeEvent(QCloseEvent* event) {
  // Marks a close by the user, which the next show clears.
  closed_ = true;
  QWidget::closeEvent(event);
}
