#pragma once

#include <algorithm>
#include <cstdint>

#include "common/Bytes.h"
#include "output/DmxImage.h"

// A frame whose channels all differ from their neighbours, so a shifted or mixed-up universe shows.
inline DmxImage::Values NumberedFrame(std::uint8_t seed) {
  DmxImage::Values frame{};
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7 + seed);
  return frame;
}

// The channels of program universe 0 or 1.
inline Bytes UniverseOf(const DmxImage::Values& frame, std::size_t universe) {
  const auto first = frame.begin() + static_cast<std::ptrdiff_t>(universe * 512);
  return Bytes(first, first + 512);
}

inline Bytes Tail(const Bytes& datagram, std::size_t from) {
  return from < datagram.size() ? Bytes(datagram.begin() + static_cast<std::ptrdiff_t>(from), datagram.end()) : Bytes{};
}

inline Bytes Head(const Bytes& datagram, std::size_t length) {
  return Bytes(datagram.begin(), datagram.begin() + static_cast<std::ptrdiff_t>(std::min(length, datagram.size())));
}
