#pragma once

#include <cstdint>

#include "playback/engine/Seque.h"

// The stored cue with the number, or null; 0 names no cue.
const LuCue* findStoredCue(const LuSeque& store, std::int32_t number);
// The stored sequence with the number, or null; 0 names no sequence.
std::shared_ptr<LuSequence> findStoredSequence(const LuSeque& store, std::int32_t number);
