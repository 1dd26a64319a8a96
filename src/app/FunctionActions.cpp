/*
 * Each action index, cast to DeviceFunction, is flagged when the device has that function; a null
 * device leaves all false.
 */
#include "app/FunctionActions.h"

std::array<bool, kFunctionActions> FunctionActionsFor(const LuDevice* device) {
  std::array<bool, kFunctionActions> offered{};
  if (device == nullptr) return offered;
  for (std::size_t i = 0; i < kFunctionActions; ++i) offered[i] = hasFunction(*device, static_cast<DeviceFunction>(i));
  return offered;
}
