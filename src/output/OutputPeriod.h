#pragma once

#include <cstdint>

// How often the output tick sends a frame to every link, in milliseconds.
inline constexpr std::int32_t kOutputPeriodMs = 50;
