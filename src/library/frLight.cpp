/*
 * Builds the Light page from its form plus widgets made in code: TDimmerGroups for intensity and
 * strobe, three TValueLists, and the form's shutter controls bound to a LuShutterEdit. Each change
 * goes through a binding and is followed by a read-back of the device, so the page shows what the
 * device holds. The constructor's order matters: the form is translated before the groups are made
 * and before NameControlsAfterGroup names the shutter group, and the tab order is chained only
 * once every group exists.
 */
#include "library/frLight.h"

#include <QSignalBlocker>
#include <initializer_list>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "library/fEditDone.h"
#include "library/frDimmerGroup.h"
#include "library/frGroupNames.h"
#include "library/frValueList.h"
#include "ui_frLight.h"

namespace {

using enum DimmerField;

// Tab goes through the groups in the order they are shown, whichever was made first.
void chainTabOrder(std::initializer_list<QWidget*> groups) {
  // Each focusable control is chained after the previous one across group boundaries; within a
  // group the order is that of findChildren.
  QWidget* previous = nullptr;
  for (QWidget* group : groups)
    for (QWidget* control : group->findChildren<QWidget*>()) {
      // Labels and other controls that take no Tab focus are left out of the chain.
      if ((control->focusPolicy() & Qt::TabFocus) == 0) continue;
      if (previous != nullptr) QWidget::setTabOrder(previous, control);
      previous = control;
    }
}

TValueList* addList(LuChValue& values, const char* caption, const char* name, QWidget* page) {
  auto* list = new TValueList(values, caption, page);
  list->setObjectName(name);
  return list;
}

}  // namespace

TLightFrame::TLightFrame(LuDevice& device, QWidget* parent)
    : TDevicePage(parent),
      ui_(std::make_unique<Ui::TLightFrame>()),
      device_(device),
      intensityEdit_(device.intensity),
      strobeEdit_(device.strobe),
      shutterEdit_(device.shutter) {
  ui_->setupUi(this);
  TranslateForm(this);
  NameControlsAfterGroup(*ui_->ShutterGBox);
  intensityGroup_ = new TDimmerGroup("Intensivity", "Intensity", {Active, Invert, Ch, Min, Max, Name}, intensityEdit_,
                                     device_.intensity, this);
  // The strobe binding selects the strobe constructor, so the Off field gets a control.
  strobeGroup_ =
      new TDimmerGroup("Strobe", "Strobe", {Active, Invert, Ch, Min, Max, Off}, strobeEdit_, device_.strobe, this);
  ui_->IntensityPlace->addWidget(intensityGroup_);
  ui_->StrobePlace->addWidget(strobeGroup_);
  blackoutList_ = addList(device_.blackout, "Blackout", "BlackoutList", this);
  lampOnList_ = addList(device_.lampOn, "Lamp ON", "LampOnList", this);
  lampOffList_ = addList(device_.lampOff, "Lamp OFF", "LampOffList", this);
  // The three lists sit side by side in the form's ListsRow.
  for (TValueList* list : {blackoutList_, lampOnList_, lampOffList_}) ui_->ListsRow->addWidget(list);
  chainTabOrder({intensityGroup_, ui_->ShutterGBox, strobeGroup_, blackoutList_, lampOnList_, lampOffList_});

  connect(ui_->ShutterActiveChk, &QCheckBox::toggled, this, [this](bool active) {
    shutterEdit_.setActive(active);
    // showShutter follows so that the value edits are enabled or disabled along with the shutter's
    // Active.
    showShutter();
  });
  takeShutterValue(*ui_->ShutterChannelEdit, &LuShutterEdit::setChannelText);
  takeShutterValue(*ui_->ShutterOnEdit, &LuShutterEdit::setOnText);
  takeShutterValue(*ui_->ShutterOffEdit, &LuShutterEdit::setOffText);
  refreshFromType();
}

TLightFrame::~TLightFrame() { TakePendingEdit(*this); }

void TLightFrame::refreshFromType() {
  intensityGroup_->refresh();
  strobeGroup_->refresh();
  showShutter();
  // The lists read their values from the device themselves.
  for (TValueList* list : {blackoutList_, lampOnList_, lampOffList_}) list->refreshFromList();
}

// A value the shutter refuses is put back from the shutter.
void TLightFrame::takeShutterValue(QLineEdit& edit, bool (LuShutterEdit::*take)(std::string_view)) {
  WhenEditDone(edit, [this, &edit, take] {
    (shutterEdit_.*take)(fromQ(edit.text()));
    // Reads the shutter back, so a refused or adjusted value shows what the shutter holds.
    showShutter();
  });
}

void TLightFrame::showShutter() {
  const LuShutter& shutter = device_.shutter;
  {
    // Blocked so that showing Active does not call setActive again.
    const QSignalBlocker quiet(ui_->ShutterActiveChk);
    ui_->ShutterActiveChk->setChecked(shutter.active);
  }
  ui_->ShutterChannelEdit->setText(QString::number(shutter.channel));
  ui_->ShutterOnEdit->setText(QString::number(shutter.onValue));
  ui_->ShutterOffEdit->setText(QString::number(shutter.offValue));
  // The shutter's numbers can be edited only while it is active.
  for (QLineEdit* edit : {ui_->ShutterChannelEdit, ui_->ShutterOnEdit, ui_->ShutterOffEdit})
    edit->setEnabled(shutter.active);
}
