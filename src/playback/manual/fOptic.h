/*
 * Declares the Optic window, which passes selection changes to its strip group and leaves painting
 * to a strip row.
 */
#pragma once

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualStrips.h"
#include "playback/manual/fManualWindow.h"

class TStripRow;

// "Optic": strips on the first fixture's optics 1-4 ("Optic1TBar" ... "Optic4TBar").
class TOpticForm : public TManualWindow {
  Q_OBJECT

 public:
  TOpticForm(LuDmxSpace& space, QWidget* owner);

 protected:
  bool takeSelection(const FixtureSelection& selection) override { return strips_.update(selection); }
  void refresh() override;

 private:
  LuStripGroup strips_;
  // Owned by Qt through its parent window.
  TStripRow* row_;
};
