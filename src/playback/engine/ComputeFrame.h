#pragma once

#include "playback/engine/DmxSpace.h"

// One output tick of the live cue: clears what manual control does not hold, lets slots 1-16
// write their scenes and figures (a later slot wins), and keeps the result as the last frame.
void ComputeFrame(DmxSpaceState& space, bool musicEnabled, bool beat);
