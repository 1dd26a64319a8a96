#pragma once

#include <cstdint>
#include <filesystem>

#include "library/Stringio.h"

// A module image of whole blocks with a recognisable pattern, its version at byte 219 and its
// block count at 220.
Bytes patternImage(std::size_t blocks, std::uint8_t version);
std::filesystem::path writeImage(const std::filesystem::path& path, const Bytes& bytes);
