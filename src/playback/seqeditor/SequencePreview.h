#pragma once

#include "playback/engine/DmxSpace.h"

// One tick of the sequence editor's preview: the output tick's frame source while the preview
// runs, in place of the live cue. Music and beats do not reach the preview. Channels the scene
// does not address keep their last value.
void SequencePreviewTick(DmxSpaceState& state, bool music, bool beat);
