#pragma once

#include "playback/manual/fPaletteWindow.h"

// The Gobo window: a page for each gobo wheel the first fixture has.
class TGoboForm : public TPaletteWindow {
  Q_OBJECT

 public:
  TGoboForm(LuDmxSpace& space, QWidget* owner);
};
