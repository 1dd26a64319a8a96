#pragma once

#include "playback/manual/ManualSelection.h"

// The selection a manual control window works on.
class ManualTargets {
 public:
  // The main window's update entry; true when the first fixture changed, so the window rebuilds.
  bool update(const FixtureSelection& selection);
  const FixtureSelection& selection() const { return selection_; }
  const LuClubDevice* first() const { return firstFixture(selection_); }

 private:
  FixtureSelection selection_;
};
