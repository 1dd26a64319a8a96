#include "app/FunctionActions.h"

#include "library/Device.h"

std::array<bool, kFunctionActions> FunctionActionsFor(const LuDevice* device) {
  if (device == nullptr) return {};
  const LuDevice& d = *device;
  const LuOptic& o = d.optic;
  return {
      d.reset.active,
      d.intensity.active || d.shutter.active || d.strobe.active,
      d.lampOn.active || d.lampOff.active,
      d.panTilt.active,
      d.colour1.wheel.active,
      d.colour2.active,
      d.gobo1.wheel.active || d.gobo2.wheel.active,
      d.effect1.wheel.active || d.effect2.wheel.active,
      o.optic1.active || o.optic2.active || o.optic3.active || o.optic4.active,
      !d.dimmers.entries.empty(),
  };
}
