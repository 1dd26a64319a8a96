#pragma once

#include "playback/manual/fPaletteWindow.h"

// The Colour window: the colour wheel's palette and its three strips.
class TColorForm : public TPaletteWindow {
  Q_OBJECT

 public:
  TColorForm(LuDmxSpace& space, QWidget* owner);
};
