#pragma once

#include <cstddef>
#include <span>

#include "module/ImageLimit.h"
#include "module/ImageWriter.h"
#include "playback/engine/Sequence.h"

// At the position: the directory of the module's sequences, then from the next block their
// channel lists, scene values and generator records. Counts the value bytes written as 0 for
// a channel a scene does not set.
ImageLimit writeSequenceSection(ImageWriter& out, std::span<const LuSequence> sequences, std::size_t& zeroFilled);
