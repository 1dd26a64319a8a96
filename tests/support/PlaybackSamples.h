#pragma once

#include <cstdint>

#include "playback/engine/Seque.h"
#include "playback/engine/Sequence.h"

// Sequences and cues over the fixtures of sampleLibrary(): the dimmer pack at 101 (channels
// 100-103) and the 16-bit moving heads at 1 and 513.

// Two fading scenes on the pack: 0 then 200 on every channel, time 20.
LuSequence fadingPack();
// Two scenes of the head at 1 drawing a circle around two positions: pan 0/1, tilt 2/3 as
// linked 16-bit pairs with enabled generators, its dimmer (channel 5) at 255; no fade.
LuSequence circlingHead();
// Both sequences (numbers 1 and 2) and two cues: "Show" (number 1) playing them in slots 1
// and 2 at speed 10 with music on slot 2, and "Alpha" (number 2) with slot 3 on sequence 2.
LuSeque sampleStore();
