#pragma once

#include <cstdint>
#include <filesystem>

#include "playback/engine/Cue.h"
#include "playback/engine/Seque.h"

// Recalls a cue into the live cue as the control panel does. keepIntensity: the panel's
// intensity is in manual mode, so the live intensity stays. The panel sets its global speed bar
// to 0 and its intensity bar from the live cue afterwards.
void RecallCue(LuCue& live, const LuCue& source, const ZoneLocks& locks, bool keepIntensity);

// The cue editor's Save: the live cue, with its overridden slot intensities made permanent,
// goes into the stored cue with that number; the caller writes the cue file once the DMX
// space's lock is released. False when no stored cue has the number.
bool StoreLiveCue(LuCue& live, LuSeque& store, std::int32_t cueNumber, const ZoneLocks& locks);
