#pragma once

#include <optional>
#include <string_view>

#include "common/UserMessage.h"

inline constexpr int kFirstChannel = 1;
inline constexpr int kLastChannel = 256;

// The text as a decimal integer within [low, high]; surrounding blanks are allowed.
std::optional<int> parseInRange(std::string_view text, int low, int high);

// "Invalid DMX value\nValid values:" followed by the range, e.g. " 0-255".
UserMessage invalidDmxValue(int low, int high);
