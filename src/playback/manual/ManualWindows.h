#pragma once

#include <string>
#include <vector>

#include "library/Device.h"
#include "library/DeviceFunctions.h"
#include "playback/manual/ManualSelection.h"

enum class ManualWindow { Light, Lamp, Optic, Gobo, Colour, Effect, ColourMixer, PanTilt, Dimmers, Reset };

// The window's own caption ("Light", "Pan/Tilt" ...), shown when no fixture names it.
const char* windowTitle(ManualWindow window);

// The group of functions the window sets.
DeviceFunction functionOf(ManualWindow window);
// Whether the type has at least one function the window sets.
bool windowHasFunctions(ManualWindow window, const LuDevice& type);

// The update entry's decision: a window the user closed stays closed, an empty selection hides
// it, otherwise the first fixture decides. The Reset window looks at every selected fixture.
bool windowShown(ManualWindow window, bool closed, const FixtureSelection& selection);

// Every window the first fixture shows, in the order of the function windows.
std::vector<ManualWindow> windowsFor(const FixtureSelection& selection);
