/*
 * Gives rows of the channel-ordered map by position, and the list's highest channel.
 */
#include "library/Chvalue.h"

#include <iterator>

std::optional<LuChValue::Pair> LuChValue::at(std::size_t index) const {
  if (index >= channelValues.size()) return std::nullopt;
  return *std::next(channelValues.begin(), static_cast<std::ptrdiff_t>(index));
}

std::int32_t LuChValue::highestChannel() const {
  // Inactive or empty lists report 0, so they add nothing to the fixture's footprint.
  if (!active || channelValues.empty()) return 0;
  return channelValues.rbegin()->first;
}
