#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "output/ArtNetAdapters.h"

// An Art-Net node that answered ArtPoll: its address (host byte order), short name and the
// 15-bit port addresses of the ports that output DMX, in reply order, from every reply it sent.
struct ArtNetNode {
  std::uint32_t address = 0;
  std::string shortName;
  std::vector<std::uint16_t> universes;

  bool operator==(const ArtNetNode&) const = default;
};

// Sends ArtPoll to every adapter's subnet broadcast from port 6454 and gathers the replies,
// unicast or broadcast, until the wait is over; nodes in order of first reply, one per address.
std::vector<ArtNetNode> FindArtNetNodes(const LanAdapters& adapters, std::chrono::milliseconds wait);
// Nothing for a datagram that is not a whole ArtPollReply of protocol 14 or later.
std::optional<ArtNetNode> ParseArtPollReply(std::span<const std::uint8_t> datagram);
// "artnet IP SHORTNAME UNIVERSE..." as lumetra-cli nodes prints it.
std::string NodeLine(const ArtNetNode& node);
