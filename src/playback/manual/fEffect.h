#pragma once

#include "playback/manual/fPaletteWindow.h"

// The Effect window: a page for each effect wheel the first fixture has.
class TEffectForm : public TPaletteWindow {
  Q_OBJECT

 public:
  TEffectForm(LuDmxSpace& space, QWidget* owner);
};
