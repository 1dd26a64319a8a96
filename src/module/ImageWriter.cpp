/*
 * Builds each multi-byte write from single bytes, lowest byte first, through U8 or PutAt. Every
 * byte therefore passes the same bounds check, and bytes past the buffer are dropped while the
 * position still advances.
 */
#include "module/ImageWriter.h"

#include <algorithm>
#include <limits>

#include "module/ImageLayout.h"

void ImageWriter::AlignToBlock() {
  constexpr std::size_t block = image_layout::kBlockBytes;
  // Rounds up: 300 becomes 512, and 256 stays 256.
  position_ = (position_ + block - 1) / block * block;
}

void ImageWriter::U16(std::uint16_t value) {
  U8(static_cast<std::uint8_t>(value));
  U8(static_cast<std::uint8_t>(value >> 8));
}

void ImageWriter::U24(std::uint32_t value) {
  U8(static_cast<std::uint8_t>(value));
  U8(static_cast<std::uint8_t>(value >> 8));
  U8(static_cast<std::uint8_t>(value >> 16));
}

void ImageWriter::U32(std::uint32_t value) {
  // PutU32At does not move the position, so U32 advances it here.
  PutU32At(position_, value);
  position_ += 4;
}

void ImageWriter::Text(std::span<const char> bytes) {
  for (const char c : bytes) U8(static_cast<std::uint8_t>(c));
}

void ImageWriter::PutU32At(std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) PutAt(offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t imageOffset(std::size_t offset) {
  // Offsets beyond 32 bits clamp to 0xFFFFFFFF rather than wrapping to a small value.
  return static_cast<std::uint32_t>(std::min<std::size_t>(offset, std::numeric_limits<std::uint32_t>::max()));
}
