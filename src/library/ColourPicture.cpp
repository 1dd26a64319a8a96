/*
 * Writes a BMP image byte by byte: a 14-byte file header, a 40-byte info header, then 32 rows of
 * 32 pixels. The left half of each row takes one colour and the right half the other.
 */
#include "library/ColourPicture.h"

namespace {

constexpr std::uint32_t kSide = 32;
constexpr std::uint32_t kHeaderBytes = 14 + 40;
constexpr std::uint32_t kRowBytes = kSide * 3;  // a multiple of 4, so rows need no padding

// Low byte first, as BMP stores its header fields.
void put16(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& bytes, std::uint32_t value) {
  put16(bytes, static_cast<std::uint16_t>(value));
  put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

Bytes colourPicture(RgbColour left, RgbColour right) {
  Bytes bytes{'B', 'M'};
  // File size: 54 + 96 * 32 = 3126 bytes.
  put32(bytes, kHeaderBytes + kRowBytes * kSide);
  put32(bytes, 0);
  // Pixel data starts right after the two headers, at byte 54.
  put32(bytes, kHeaderBytes);
  put32(bytes, 40);
  // A positive height means rows run bottom to top, which changes nothing here because every row
  // is the same.
  put32(bytes, kSide);
  put32(bytes, kSide);
  put16(bytes, 1);
  // One plane at 24 bits per pixel, so no palette is needed.
  put16(bytes, 24);
  for (int field = 0; field < 6; ++field) put32(bytes, 0);  // no compression, sizes and palette left to readers
  for (std::uint32_t row = 0; row < kSide; ++row) {
    for (std::uint32_t column = 0; column < kSide; ++column) {
      const RgbColour& colour = column < kSide / 2 ? left : right;
      // BMP stores each pixel as blue, green, red; columns 0-15 take the left colour.
      bytes.insert(bytes.end(), {colour.blue, colour.green, colour.red});
    }
  }
  return bytes;
}
