#include "playback/manual/fReset.h"

#include <QHBoxLayout>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "playback/manual/frHoldButton.h"

TResetForm::TResetForm(LuDmxSpace& space, QWidget* owner)
    : TManualWindow(ManualWindow::Reset, owner, /*startsClosed=*/true) {
  setObjectName(QStringLiteral("ResetForm"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resetBtn_ = new THoldButton(space, resetList(), [this]() -> const FixtureSelection& { return targets_.selection(); },
                              this);
  resetBtn_->setObjectName(QStringLiteral("ResetBtn"));
  resetBtn_->setText(tr8("Reset"));
  auto* layout = new QHBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(resetBtn_);
  TranslateForm(this);
}

void TResetForm::hideEvent(QHideEvent* event) {
  resetBtn_->releaseHeld();
  TManualWindow::hideEvent(event);
}
