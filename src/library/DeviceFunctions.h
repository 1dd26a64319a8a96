#pragma once

#include <cstddef>

struct LuDevice;

// The groups of channel functions a type may have, in the main window's menu order: each has a
// manual-control window and an action that opens it.
enum class DeviceFunction : std::size_t { Reset, Light, Lamp, PanTilt, Color, ColorMixer, Gobo, Effect, Optic, Dimmers };

inline constexpr std::size_t kDeviceFunctions = 10;

// Whether the type has at least one channel of the group.
bool hasFunction(const LuDevice& type, DeviceFunction function);
