#pragma once

#include <cstdint>
#include <vector>

// A file's or a picture's raw content.
using Bytes = std::vector<std::uint8_t>;
