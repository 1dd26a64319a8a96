#pragma once

#include <memory>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualHoldButton.h"
#include "playback/manual/ManualTargets.h"
#include "playback/manual/fManualWindow.h"

namespace Ui {
class TResetForm;
}

// The Reset window, on top of the others: "Reset" (ResetBtn) sets the reset values of every
// selected fixture that has them while held down. It waits for the main window's "Reset" action
// (open()) and hides itself while no selected fixture has a reset.
class TResetForm : public TManualWindow {
  Q_OBJECT

 public:
  TResetForm(LuDmxSpace& space, QWidget* owner);
  ~TResetForm() override;

 protected:
  bool takeSelection(const FixtureSelection& selection) override { return targets_.update(selection); }
  void refresh() override {}
  void hideEvent(QHideEvent* event) override;

 private:
  std::unique_ptr<Ui::TResetForm> ui_;
  ManualTargets targets_;
  LuHoldButton reset_;
};
