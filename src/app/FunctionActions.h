#pragma once

#include <array>
#include <cstddef>

struct LuDevice;

// The ten function windows the main window opens for the selected fixtures, in menu order.
enum class FunctionAction : std::size_t { Reset, Light, Lamp, PanTilt, Color, ColorMixer, Gobo, Effect, Optic, Dimmers };

inline constexpr std::size_t kFunctionActions = 10;
inline constexpr std::array<const char*, kFunctionActions> kFunctionActionCaptions = {
    "Reset", "Light", "Lamp", "Pan Tilt", "Color", "Color mixer", "Gobo", "Effect", "Optic", "Dimmers"};

// Which actions the type of the first selected fixture offers; none without a selection.
std::array<bool, kFunctionActions> FunctionActionsFor(const LuDevice* firstSelected);
