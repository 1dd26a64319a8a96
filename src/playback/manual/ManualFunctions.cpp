/*
 * Builds selectors that find one fader function in a fixture type, and applies a selector across a
 * selection. A control binds a selector on the first fixture, and forEachFunction resolves the
 * same selector on each selected fixture to that fixture's own function and space channel.
 * Selectors return nullptr for an index out of range or an inactive parent function, and most also
 * for an inactive function.
 */
#include "playback/manual/ManualFunctions.h"

namespace {

// Turns an inactive function into absence.
const LuDimmer* ifActive(const LuDimmer& dimmer) { return dimmer.active ? &dimmer : nullptr; }

}  // namespace

// Colour, and any value not listed, maps to colour1.
const LuGobo& wheelOf(const LuDevice& type, Wheel wheel) {
  switch (wheel) {
    case Wheel::Gobo1:
      return type.gobo1;
    case Wheel::Gobo2:
      return type.gobo2;
    case Wheel::Effect1:
      return type.effect1;
    case Wheel::Effect2:
      return type.effect2;
    case Wheel::Colour:
      break;
  }
  return type.colour1;
}

DimmerFunction intensityFunction() {
  return [](const LuDevice& type) { return ifActive(type.intensity); };
}

DimmerFunction strobeFunction() {
  return [](const LuDevice& type) { return ifActive(type.strobe); };
}

// The index is captured by value; 0 or 5 yields nullptr for every type.
DimmerFunction opticFunction(int index) {
  return [index](const LuDevice& type) -> const LuDimmer* {
    switch (index) {
      case 1:
        return ifActive(type.optic.optic1);
      case 2:
        return ifActive(type.optic.optic2);
      case 3:
        return ifActive(type.optic.optic3);
      case 4:
        return ifActive(type.optic.optic4);
      default:
        return nullptr;
    }
  };
}

DimmerFunction wheelFunction(Wheel wheel, WheelPart part) {
  return [wheel, part](const LuDevice& type) -> const LuDimmer* {
    const LuGobo& gobo = wheelOf(type, wheel);
    // An inactive wheel hides its controllers too, whatever their own flags.
    if (!gobo.wheel.active) return nullptr;
    switch (part) {
      case WheelPart::Control1:
        return ifActive(gobo.control1);
      case WheelPart::Control2:
        return ifActive(gobo.control2);
      case WheelPart::Wheel:
        break;
    }
    // The wheel needs no ifActive; its flag was checked above.
    return &gobo.wheel;
  };
}

DimmerFunction mixerFunction(int index) {
  return [index](const LuDevice& type) -> const LuDimmer* {
    // Only the mixer's flag is checked; the three colour channels are returned without checking
    // their own.
    if (!type.colour2.active) return nullptr;
    switch (index) {
      case 1:
        return &type.colour2.colour1;
      case 2:
        return &type.colour2.colour2;
      case 3:
        return &type.colour2.colour3;
      default:
        return nullptr;
    }
  };
}

DimmerFunction panTiltControlFunction(int index) {
  return [index](const LuDevice& type) -> const LuDimmer* {
    if (!type.panTilt.active) return nullptr;
    // Any index but 1 or 2 gives nullptr.
    if (index == 1) return ifActive(type.panTilt.control1);
    if (index == 2) return ifActive(type.panTilt.control2);
    return nullptr;
  };
}

DimmerFunction dimmerListFunction(std::size_t index) {
  return [index](const LuDevice& type) -> const LuDimmer* {
    // Bounds are checked per type, so index 5 bound on a longer list finds nothing on a type with
    // 4 entries.
    if (index >= type.dimmers.entries.size()) return nullptr;
    return ifActive(type.dimmers.entries[index]);
  };
}

void forEachFunction(const FixtureSelection& selection, const DimmerFunction& function,
                     const std::function<void(const LuDimmer&, std::int32_t)>& visit) {
  for (const auto& fixture : selection) {
    if (!fixture || !fixture->type) continue;
    const LuDimmer* dimmer = function(*fixture->type);
    if (!dimmer) continue;
    // visit receives the space channel; null fixtures, types without the function and channels
    // outside the space are skipped without notice.
    if (const auto channel = spaceChannel(*fixture, dimmer->channel)) visit(*dimmer, *channel);
  }
}
