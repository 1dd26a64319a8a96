#pragma once

#include <cstdint>
#include <functional>

// What patch changes do to the channel data of the stored sequences. That data lives in a layer
// above the club, so its owner supplies these; a range is count channels from a 1-based start.
struct ChannelDataEdits {
  std::function<void(std::int32_t oldStart, std::int32_t newStart, std::int32_t count)> move;
  std::function<void(std::int32_t start, std::int32_t count)> remove;
  std::function<void(std::int32_t fromStart, std::int32_t toStart, std::int32_t count)> copy;
};
