#pragma once

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualTargets.h"
#include "playback/manual/fManualWindow.h"

class THoldButton;

// "Lamp": "ON" (LampOnBtn) and "OFF" (LampOffBtn) set the lamp-on or lamp-off values of every
// selected fixture that has them while held down.
class TLampForm : public TManualWindow {
  Q_OBJECT

 public:
  TLampForm(LuDmxSpace& space, QWidget* owner);

 protected:
  bool takeSelection(const FixtureSelection& selection) override { return targets_.update(selection); }
  void refresh() override {}
  void hideEvent(QHideEvent* event) override;

 private:
  ManualTargets targets_;
  THoldButton* onBtn_;
  THoldButton* offBtn_;
};
