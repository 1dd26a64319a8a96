#pragma once

#include <memory>

#include "installation/Club.h"
#include "installation/Groups.h"
#include "library/Device.h"
#include "library/Library.h"

// Small data sets that use every field, for round trips and damaged-file tests.

// A BMP-like picture of the given size with a recognisable byte pattern.
Bytes samplePicture(std::size_t size, std::uint8_t seed);
// A 16-bit moving head using every channel function, with pictures and names outside Latin-1.
LuDevice richDevice();
// A dimmer of n channels on channel 1 upwards.
LuDevice dimmerPack(const char* name, int channels);
// Two types (ids 1 and 2).
LuLibrary sampleLibrary();
// Three fixtures installed from the sample library's types.
LuClub sampleClub(const LuLibrary& library);
LuStoredGroups sampleGroups();
