#pragma once

#include <cstdint>
#include <functional>

class LuCue;

// Set by the cue editor while it exists: the cue's speed changed to the second argument. The
// cue comes along so the handler can tell the live cue from stored ones being read.
extern std::function<void(LuCue&, std::int32_t)> OnCueSpeedChanged;
// Set by the control panel: a cue's speeds were applied (its offsets start again from 0).
extern std::function<void()> OnCueApplied;
