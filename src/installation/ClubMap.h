#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/DmxChannels.h"
#include "installation/Club.h"

// How a channel of the DMX maps is filled: free, by a fixture in one of the two colours that
// alternate in club order, or by the selected fixture.
enum class ChannelShade : std::uint8_t { Free, First, Second, Selected };

struct MapChannel {
  ChannelShade shade = ChannelShade::Free;
  std::optional<std::size_t> fixture;  // the club index of the fixture on the channel

  bool operator==(const MapChannel&) const = default;
};

using ClubMap = std::array<MapChannel, kDmxChannels>;

// Every channel of both universes; a later fixture shows over an earlier one on a shared channel.
ClubMap clubMap(const LuClub& club, std::optional<std::size_t> selected);
