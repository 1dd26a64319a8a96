/*
 * Shows one zone's intensity, speed, mode and lock in a pop-up and applies each control change to
 * the LuZoneDialog it holds. Every handler changes the zone first and then calls showZone, which
 * reads the zone's view back and sets every control from it. The controls therefore show what the
 * zone reports after the change, not simply what was pressed.
 */
#include "live/fSpeedIntensity.h"

#include <QSignalBlocker>
#include <utility>

#include "controls/GuiText.h"
#include "controls/PTrackBar.h"
#include "controls/PTrackBarAccessible.h"
#include "controls/fTranslate.h"
#include "ui_fSpeedIntensity.h"

namespace {

// The lock button's colour while the zone is locked.
const QColor kLocked(Qt::red);
// The silver of an unlocked zone.
const QColor kUnlocked(0xC0, 0xC0, 0xC0);

}  // namespace

TSpeedIntensityForm::TSpeedIntensityForm(LuZoneDialog zone, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TSpeedIntensityForm>()),
      zone_(std::move(zone)) {
  InstallTrackBarAccessibility();
  ui_->setupUi(this);
  // Together with event() closing the form on deactivation, this makes losing focus destroy the
  // form and its ui_.
  setAttribute(Qt::WA_DeleteOnClose);
  TranslateForm(this);
  // The form's translation leaves accessible names alone.
  ui_->IntensityEdit->setAccessibleName(tr8("Intensity value"));
  ui_->SpeedEdit->setAccessibleName(tr8("Speed value"));
  // The new bar position goes to the zone, and showZone then shows whatever value the zone kept.
  connect(ui_->IntensityTBar, &TPTrackBar::OnChange, this, [this] {
    zone_.SetIntensity(ui_->IntensityTBar->Position());
    showZone();
  });
  connect(ui_->SpeedTBar, &TPTrackBar::OnChange, this, [this] {
    zone_.SetSpeed(ui_->SpeedTBar->Position());
    showZone();
  });
  connect(ui_->ModeBtn, &QPushButton::clicked, this, [this] {
    zone_.ToggleMode();
    showZone();
  });
  connect(ui_->ResetBtn, &QPushButton::clicked, this, [this] {
    zone_.ResetSpeed();
    showZone();
  });
  connect(ui_->LockBtn, &QPushButton::clicked, this, [this] {
    zone_.ToggleLock();
    showZone();
  });
  showZone();
}

TSpeedIntensityForm::~TSpeedIntensityForm() = default;

bool TSpeedIntensityForm::event(QEvent* event) {
  // Any switch to another window closes the form; the event still reaches QDialog afterwards.
  if (event->type() == QEvent::WindowDeactivate) close();
  return QDialog::event(event);
}

void TSpeedIntensityForm::showZone() {
  const ZoneDialogView view = zone_.View();
  setWindowTitle(toQ(view.caption));
  {
    // Blocking signals keeps setPosition from reaching the OnChange handler above, which would
    // write the shown value back to the zone and re-enter showZone.
    const QSignalBlocker detached(ui_->IntensityTBar);
    ui_->IntensityTBar->setPosition(view.intensity);
  }
  {
    const QSignalBlocker detached(ui_->SpeedTBar);
    ui_->SpeedTBar->setPosition(view.speed);
  }
  ui_->IntensityEdit->setText(QString::number(view.intensity));
  ui_->SpeedEdit->setText(QString::number(view.speed));
  ui_->ModeBtn->setText(tr8(view.modeText));
  ui_->LockBtn->setText(tr8(view.lockText));
  ui_->LockBtn->setChecked(view.locked);
  // The lock button is coloured through its palette: red while locked and silver otherwise.
  QPalette look = ui_->LockBtn->palette();
  look.setColor(QPalette::Button, view.locked ? kLocked : kUnlocked);
  ui_->LockBtn->setPalette(look);
  ui_->LockBtn->setAutoFillBackground(true);
}
