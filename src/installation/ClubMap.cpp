/*
 * Marks each output channel with the shade and club index of the fixture covering it, taking the
 * fixtures in club order.
 */
#include "installation/ClubMap.h"

#include <algorithm>

ClubMap clubMap(const LuClub& club, std::optional<std::size_t> selected) {
  ClubMap map{};
  for (std::size_t i = 0; i < club.count(); ++i) {
    const LuClubDevice& fixture = *club.at(i);
    const ChannelShade shade = i == selected ? ChannelShade::Selected
                               : i % 2 == 0  ? ChannelShade::First
                                             : ChannelShade::Second;
    const std::int64_t first = std::max<std::int64_t>(std::int64_t{fixture.start} - 1, 0);
    // last is exclusive, so start 510 with 3 channels covers indices 509 to 511.
    const std::int64_t last =
        std::min<std::int64_t>(std::int64_t{fixture.start} - 1 + fixture.channelCount(), kDmxChannels);
    for (std::int64_t channel = first; channel < last; ++channel) map[static_cast<std::size_t>(channel)] = {shade, i};
  }
  return map;
}
