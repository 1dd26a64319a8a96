#pragma once

#include <optional>
#include <string_view>

#include "output/DmxImage.h"

// Channels first..last of the DMX space, 0-based and inclusive.
struct ChannelRange {
  int first = 0;
  int last = kDmxChannels - 1;
};

// "A-B" with 0 <= A <= B <= 1023; nothing for any other text.
std::optional<ChannelRange> parseChannelRange(std::string_view text);
