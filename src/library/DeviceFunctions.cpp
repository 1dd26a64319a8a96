/*
 * Maps each function group to the active flags of the type's channels that belong to it.
 */
#include "library/DeviceFunctions.h"

#include "library/Device.h"

bool hasFunction(const LuDevice& type, DeviceFunction function) {
  const LuOptic& optic = type.optic;
  switch (function) {
    case DeviceFunction::Reset:
      return type.reset.active;
    case DeviceFunction::Light:
      // Light spans three separate channels; any one of them being active counts.
      return type.intensity.active || type.shutter.active || type.strobe.active;
    case DeviceFunction::Lamp:
      return type.lampOn.active || type.lampOff.active;
    case DeviceFunction::PanTilt:
      return type.panTilt.active;
    case DeviceFunction::Color:
      // The colour wheel is colour1 and the mixer is colour2; a wheel counts only through its
      // wheel channel's flag.
      return type.colour1.wheel.active;
    case DeviceFunction::ColorMixer:
      return type.colour2.active;
    case DeviceFunction::Gobo:
      return type.gobo1.wheel.active || type.gobo2.wheel.active;
    case DeviceFunction::Effect:
      return type.effect1.wheel.active || type.effect2.wheel.active;
    case DeviceFunction::Optic:
      return optic.optic1.active || optic.optic2.active || optic.optic3.active || optic.optic4.active;
    // Dimmers has no flag of its own. It breaks out to the final return, so it counts whenever the
    // list has entries, active or not.
    case DeviceFunction::Dimmers:
      break;
  }
  return !type.dimmers.entries.empty();
}
