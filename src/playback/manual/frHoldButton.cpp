/*
 * Ties a push button to a LuHoldButton: a press sends the targets' current selection, and a
 * release hands the channels back only if the hold is still pressed.
 */
#include "playback/manual/frHoldButton.h"

void holdWhileDown(QPushButton& button, LuHoldButton& hold, const ManualTargets& targets) {
  QObject::connect(&button, &QPushButton::pressed, &button, [&hold, &targets] { hold.press(targets.selection()); });
  QObject::connect(&button, &QPushButton::released, &button, [&hold] { releaseHeld(hold); });
}

void releaseHeld(LuHoldButton& hold) {
  if (hold.pressed()) hold.release();
}
