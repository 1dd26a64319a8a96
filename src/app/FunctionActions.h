#pragma once

#include <array>
#include <cstddef>

#include "library/DeviceFunctions.h"

struct LuDevice;

// The ten function windows the main window opens for the selected fixtures, in menu order.
using FunctionAction = DeviceFunction;

inline constexpr std::size_t kFunctionActions = kDeviceFunctions;
inline constexpr std::array<const char*, kFunctionActions> kFunctionActionCaptions = {
    "Reset", "Light", "Lamp", "Pan Tilt", "Color", "Color mixer", "Gobo", "Effect", "Optic", "Dimmers"};

// Which actions the type of the first selected fixture offers; none without a selection.
std::array<bool, kFunctionActions> FunctionActionsFor(const LuDevice* firstSelected);
