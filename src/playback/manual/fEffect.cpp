/*
 * Builds the Effect window as a palette window with one page for each of the two effect wheels.
 */
#include "playback/manual/fEffect.h"

TEffectForm::TEffectForm(LuDmxSpace& space, QWidget* owner)
    : TPaletteWindow(ManualWindow::Effect, space,
                     {{Wheel::Effect1, "Effect1", "Effect 1"}, {Wheel::Effect2, "Effect2", "Effect 2"}}, owner) {
  setObjectName("TEffectForm");
}
