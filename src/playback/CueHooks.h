#pragma once

#include <cstdint>
#include <functional>

// Set by the cue editor while it exists: a cue's speed changed to the argument.
extern std::function<void(std::int32_t)> OnCueSpeedChanged;
// Set by the control panel: a cue's speeds were applied (its offsets start again from 0).
extern std::function<void()> OnCueApplied;
