#include "playback/manual/fLamp.h"

#include <QHBoxLayout>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "playback/manual/frHoldButton.h"

TLampForm::TLampForm(LuDmxSpace& space, QWidget* owner) : TManualWindow(ManualWindow::Lamp, owner) {
  setObjectName(QStringLiteral("LampForm"));
  const auto selected = [this]() -> const FixtureSelection& { return targets_.selection(); };
  onBtn_ = new THoldButton(space, lampOnList(), selected, this);
  onBtn_->setObjectName(QStringLiteral("LampOnBtn"));
  onBtn_->setText(tr8("ON"));
  onBtn_->setAccessibleName(tr8("Lamp ON"));
  offBtn_ = new THoldButton(space, lampOffList(), selected, this);
  offBtn_->setObjectName(QStringLiteral("LampOffBtn"));
  offBtn_->setText(tr8("OFF"));
  offBtn_->setAccessibleName(tr8("Lamp OFF"));
  auto* layout = new QHBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(onBtn_);
  layout->addWidget(offBtn_);
  TranslateForm(this);
}

void TLampForm::hideEvent(QHideEvent* event) {
  onBtn_->releaseHeld();
  offBtn_->releaseHeld();
  TManualWindow::hideEvent(event);
}
