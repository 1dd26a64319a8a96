#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "module/ImageWriter.h"

// Text in the image is 8-bit, in the module's code page.

// Cut or zero-padded to exactly width bytes.
void writeFixedText(ImageWriter& out, const std::string& text, std::size_t width);

struct NameSectionOffsets {
  std::uint32_t strings = 0;
  std::uint32_t directory = 0;
};

// At the position: the names back to back, each ending in a zero byte, then right after them
// a directory of the 3-byte offsets of the names.
NameSectionOffsets writeNameSection(ImageWriter& out, std::span<const std::string> names);
