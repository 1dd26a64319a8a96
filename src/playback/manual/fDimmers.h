#pragma once

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualStrips.h"
#include "playback/manual/fManualWindow.h"

class TStripRow;

// "Dimmers": strip k on dimmer k of the first fixture's dimmer list, up to 32 ("Dimmer1TBar" ...).
class TDimmersForm : public TManualWindow {
  Q_OBJECT

 public:
  TDimmersForm(LuDmxSpace& space, QWidget* owner);

 protected:
  bool takeSelection(const FixtureSelection& selection) override { return strips_.update(selection); }
  void refresh() override;

 private:
  LuStripGroup strips_;
  TStripRow* row_;
};
