#pragma once

#include <QPushButton>

#include "playback/manual/ManualHoldButton.h"
#include "playback/manual/ManualTargets.h"

// Makes the button act while it is held down: pressing sets the list's values on the targets'
// selection, releasing hands exactly those channels back. A click through the accessibility
// bridge presses and releases at once.
void holdWhileDown(QPushButton& button, LuHoldButton& hold, const ManualTargets& targets);
// Hands the channels back if the button is still down, as when its window hides under the mouse.
void releaseHeld(LuHoldButton& hold);
