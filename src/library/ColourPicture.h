#pragma once

#include <cstdint>

#include "common/Bytes.h"

struct RgbColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const RgbColour&) const = default;
};

// A wheel slot's picture: a 32 x 32 24-bit BMP filled with one colour, or split into a left and a
// right half for a slot that shows two.
Bytes colourPicture(RgbColour left, RgbColour right);
inline Bytes colourPicture(RgbColour colour) { return colourPicture(colour, colour); }
