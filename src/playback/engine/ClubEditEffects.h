#pragma once

#include <cstdint>

#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"

// What patch changes do to the channel data of every scene of every stored sequence. A
// fixture's range is the count channels from its 1-based start address. Stored sequences are
// shared with the live engines, so each takes the DMX space's lock as proof it is held.

// Moves the range's data (and the fine and partner channels that point into it) to the new start.
void MoveFixtureChannels(LuSeque& store, std::int32_t oldStart, std::int32_t newStart, std::int32_t count,
                         const LuDmxSpace::Guard& locked);
void RemoveFixtureChannels(LuSeque& store, std::int32_t start, std::int32_t count, const LuDmxSpace::Guard& locked);
// Copies the range's data to the copy's range, leaving the original in place.
void CopyFixtureChannels(LuSeque& store, std::int32_t fromStart, std::int32_t toStart, std::int32_t count,
                         const LuDmxSpace::Guard& locked);
