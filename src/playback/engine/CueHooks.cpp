/*
 * Defines the two cue hooks; both start empty, so each caller tests one before invoking it.
 */
#include "playback/engine/CueHooks.h"

std::function<void(LuCue&, std::int32_t)> OnCueSpeedChanged;
std::function<void()> OnCueApplied;
