#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "module/ImageLimit.h"
#include "module/ImageWriter.h"
#include "module/LuCueDM.h"

// Whether the cue directory and the cue list can hold this many cues.
ImageLimit cueCountLimit(std::size_t count);

// At the position: 1024 bytes of record offsets, then one record of 16 slot entries per cue.
// The cues' slots carry module sequence indices.
void writeCueDirectory(ImageWriter& out, std::span<const LuCueDM> cues);
// At the position: the count, the offsets of the items, and from 512 bytes on the items.
void writeCueList(ImageWriter& out, std::size_t count);
