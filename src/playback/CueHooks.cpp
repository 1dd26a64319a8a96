/*
 * Defines both hooks; they stay empty until something assigns them.
 */
#include "playback/CueHooks.h"

std::function<void(std::int32_t)> OnCueSpeedChanged;
std::function<void()> OnCueApplied;
