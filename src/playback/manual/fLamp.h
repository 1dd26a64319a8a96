#pragma once

#include <memory>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualHoldButton.h"
#include "playback/manual/ManualTargets.h"
#include "playback/manual/fManualWindow.h"

namespace Ui {
class TLampForm;
}

// "Lamp": "ON" (LampOnBtn) and "OFF" (LampOffBtn) set the lamp-on or lamp-off values of every
// selected fixture that has them while held down; releasing, or the window hiding first, hands
// exactly those channels back.
class TLampForm : public TManualWindow {
  Q_OBJECT

 public:
  TLampForm(LuDmxSpace& space, QWidget* owner);
  ~TLampForm() override;

 protected:
  bool takeSelection(const FixtureSelection& selection) override { return targets_.update(selection); }
  void refresh() override {}
  void hideEvent(QHideEvent* event) override;

 private:
  std::unique_ptr<Ui::TLampForm> ui_;
  ManualTargets targets_;
  LuHoldButton lampOn_;
  LuHoldButton lampOff_;
};
