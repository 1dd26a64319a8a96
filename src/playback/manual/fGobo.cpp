/*
 * Builds the Gobo window as a palette window with one page for each gobo wheel.
 */
#include "playback/manual/fGobo.h"

TGoboForm::TGoboForm(LuDmxSpace& space, QWidget* owner)
    : TPaletteWindow(ManualWindow::Gobo, space,
                     {{Wheel::Gobo1, "Gobo1", "Gobo1"}, {Wheel::Gobo2, "Gobo2", "Gobo 2"}}, owner) {
  setObjectName("TGoboForm");
}
