#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "cli/ChannelRange.h"
#include "installation/Club.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"

// Recalls stored cue `number` into the live cue as the control panel does and sets the shared
// generator amplitude from it as the panel's amplitude bar does. False when no stored cue has
// that number.
bool recallStoredCue(LuDmxSpace& space, LuSeque& store, std::int32_t number);

struct RenderTicks {
  std::int64_t count = 0;
  bool music = false;
  std::vector<std::int64_t> beats;  // 0-based ticks
  ChannelRange channels;
};

// Runs the program's output tick on the live cue and writes one line per tick: the channels'
// values as every link gets them, comma-separated, with the blackout pairs written over them.
void renderTicks(LuDmxSpace& space, const RenderTicks& ticks, std::vector<BlacOutPair> blackout, std::ostream& out);
