#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "library/Device.h"
#include "playback/manual/ManualSelection.h"

// Picks one fader function out of a fixture type, so a control bound on the first fixture finds
// the same function on every other selected fixture; nullptr when that type lacks it or has it
// inactive.
using DimmerFunction = std::function<const LuDimmer*(const LuDevice&)>;

enum class Wheel { Colour, Gobo1, Gobo2, Effect1, Effect2 };

// The wheel channel itself or one of its two controllers.
enum class WheelPart { Wheel, Control1, Control2 };

const LuGobo& wheelOf(const LuDevice& type, Wheel wheel);

DimmerFunction intensityFunction();
DimmerFunction strobeFunction();
// index 1-4
DimmerFunction opticFunction(int index);
DimmerFunction wheelFunction(Wheel wheel, WheelPart part);
// index 1-3; only while the mixer is active
DimmerFunction mixerFunction(int index);
// index 1-2; only while pan/tilt is active
DimmerFunction panTiltControlFunction(int index);
// index 0-31 of the type's dimmer list
DimmerFunction dimmerListFunction(std::size_t index);

// Every fixture of the selection whose type has the function, with the space channel it lands
// on; fixtures whose channel would fall outside the space are passed over.
void forEachFunction(const FixtureSelection& selection, const DimmerFunction& function,
                     const std::function<void(const LuDimmer& dimmer, std::int32_t channel)>& visit);
