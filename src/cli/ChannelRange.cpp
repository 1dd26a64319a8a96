/*
 * Parses "A-B" into an inclusive channel range. Both parts must be whole numbers inside DmxImage's
 * range, with A no greater than B.
 */
#include "cli/ChannelRange.h"

#include <charconv>

namespace {

std::optional<int> channelIn(std::string_view text) {
  int channel = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), channel);
  // The whole part must be used up, so "3x" or an empty part fails.
  if (error != std::errc() || end != text.data() + text.size() || !DmxImage::inRange(channel)) return std::nullopt;
  return channel;
}

}  // namespace

std::optional<ChannelRange> parseChannelRange(std::string_view text) {
  // The split is at the first dash, so a leading minus leaves an empty first part and fails.
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto first = channelIn(text.substr(0, dash));
  const auto last = channelIn(text.substr(dash + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return ChannelRange{*first, *last};
}
