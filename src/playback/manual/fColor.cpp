/*
 * Builds the Colour window as a palette window on the colour wheel only.
 */
#include "playback/manual/fColor.h"

TColorForm::TColorForm(LuDmxSpace& space, QWidget* owner)
    : TPaletteWindow(ManualWindow::Colour, space, {{Wheel::Colour, "Color", "Color"}}, owner) {
  setObjectName("TColorForm");
}
