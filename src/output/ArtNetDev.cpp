/*
 * Turns a module's node reply into an ArtNetDev: the address from bytes 10-13, the zero-terminated
 * name from byte 26, a copy of up to 240 reply bytes, and the first adapter whose broadcast
 * pattern covers that address.
 */
#include "output/ArtNetDev.h"

#include <algorithm>

namespace {

constexpr std::size_t kNameStart = 26;

std::string NameOf(std::span<const std::uint8_t> datagram) {
  // A datagram that ends at or before the name's start gives an empty name; a name without a zero
  // byte runs to the end of the datagram.
  if (datagram.size() <= kNameStart) return {};
  const auto rest = datagram.subspan(kNameStart);
  const auto end = std::ranges::find(rest, std::uint8_t{0});
  return std::string(rest.begin(), end);
}

}  // namespace

bool BroadcastCovers(std::string_view broadcast, std::string_view moduleIp) {
  const auto net = ParseIpv4(broadcast);
  const auto module = ParseIpv4(moduleIp);
  if (!net || !module) return false;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t netByte = (*net >> shift) & 0xFF;
    if (netByte != 0xFF && netByte != ((*module >> shift) & 0xFF)) return false;
  }
  return true;
}

ArtNetDev ParseNodeReply(std::span<const std::uint8_t> datagram, const LanAdapters& adapters) {
  ArtNetDev dev;
  const std::uint32_t ip = static_cast<std::uint32_t>(datagram[10]) << 24 |
                           static_cast<std::uint32_t>(datagram[11]) << 16 |
                           static_cast<std::uint32_t>(datagram[12]) << 8 | datagram[13];
  dev.ip = Ipv4Text(ip);
  dev.name = NameOf(datagram);
  std::copy_n(datagram.begin(), std::min(datagram.size(), dev.reply.size()), dev.reply.begin());
  const auto match =
      std::ranges::find_if(adapters, [&](const LanAdapter& a) { return BroadcastCovers(a.broadcast, dev.ip); });
  if (match != adapters.end()) {
    dev.localAddress = match->address;
    dev.broadcastAddress = match->broadcast;
  }
  return dev;
}
