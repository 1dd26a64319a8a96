#pragma once

#include "playback/engine/DmxSpace.h"

// One tick of the sequence editor's preview in place of the output tick's frame computation.
// The caller holds the space's lock from here until the frame is handed to the interface.
// Channels the scene does not address keep their last value.
void SequencePreviewTick(DmxSpaceState& state);
