#pragma once

#include "installation/Club.h"
#include "module/ImageWriter.h"

// What the image tells the module about the installed fixtures.

// The fixed area's channel attribute and distance tables: which channels are the coarse and
// fine halves of a 16-bit pan or tilt, and how far apart the halves are.
void writeChannelPairs(ImageWriter& out, const LuClub& club);
// One byte per channel at the position: bit 7 on blackout channels, bit 0 on intensity channels.
void writeChannelFlags(ImageWriter& out, const LuClub& club);
// At the position: the fixtures with an active pan/tilt, with their names and coarse channels.
void writePanTiltFixtures(ImageWriter& out, const LuClub& club);
