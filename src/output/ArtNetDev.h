#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "output/ArtNetAdapters.h"
#include "output/ArtNetPackets.h"

// One module that answered the discovery.
struct ArtNetDev {
  std::string name;
  std::string ip;
  int reserved = 0;
  // The adapter whose subnet holds the module; both empty when none does.
  std::string localAddress;
  std::string broadcastAddress;
  std::array<std::uint8_t, kNodeReplySize> reply{};

  bool operator==(const ArtNetDev&) const = default;
};

// Reads a node reply (its length already checked) and finds the adapter it came through.
ArtNetDev ParseNodeReply(std::span<const std::uint8_t> datagram, const LanAdapters& adapters);
// A broadcast byte of 255 stands for any value of the module's byte.
bool BroadcastCovers(std::string_view broadcast, std::string_view moduleIp);
