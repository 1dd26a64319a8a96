/*
 * Lists IPv4 interfaces with getifaddrs and turns each into its address and broadcast address as
 * text. Addresses are brought into host order, the prefix length is counted from the netmask's
 * bits, and the broadcast address is the address with all host bits set.
 */
#include "output/ArtNetAdapters.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <bit>
#include <cstdio>
#include <set>

namespace {

// 24 gives 0xFFFFFF00; the cases for 0 and 32 avoid shifting a 32-bit value by 32, which C++
// leaves undefined.
std::uint32_t MaskOf(int prefixLength) {
  if (prefixLength <= 0) return 0;
  if (prefixLength >= 32) return 0xFFFFFFFFu;
  return ~(0xFFFFFFFFu >> prefixLength);
}

// Owns the getifaddrs list; on failure head stays null and the loop yields nothing. Copying is
// deleted because a copy would free the list a second time.
struct IfaddrsList {
  ifaddrs* head = nullptr;
  IfaddrsList() {
    if (getifaddrs(&head) != 0) head = nullptr;
  }
  ~IfaddrsList() {
    if (head != nullptr) freeifaddrs(head);
  }
  IfaddrsList(const IfaddrsList&) = delete;
  IfaddrsList& operator=(const IfaddrsList&) = delete;
};

// The cast to sockaddr_in holds only for AF_INET, which IsRunningIpv4 checks first.
std::uint32_t HostAddress(const sockaddr* address) {
  return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

bool IsRunningIpv4(const ifaddrs& entry) {
  // Both flags must be set.
  constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
  return entry.ifa_addr != nullptr && entry.ifa_netmask != nullptr && entry.ifa_addr->sa_family == AF_INET &&
         (entry.ifa_flags & kUp) == kUp;
}

}  // namespace

std::string Ipv4Text(std::uint32_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xFF, (address >> 8) & 0xFF,
                address & 0xFF);
  return text;
}

std::optional<std::uint32_t> ParseIpv4(std::string_view text) {
  in_addr parsed{};
  // inet_pton needs a terminated string, hence the copy; it returns 1 only on success.
  if (inet_pton(AF_INET, std::string(text).c_str(), &parsed) != 1) return std::nullopt;
  return ntohl(parsed.s_addr);
}

std::optional<LanAdapter> UsableAdapter(std::uint32_t address, int prefixLength) {
  if ((address >> 24) == 127 || (address >> 16) == 0xA9FE) return std::nullopt;
  return LanAdapter{Ipv4Text(address), Ipv4Text(address | ~MaskOf(prefixLength))};
}

LanAdapters ListAdapters() {
  IfaddrsList list;
  LanAdapters adapters;
  std::set<std::string> seen;
  for (const ifaddrs* entry = list.head; entry != nullptr; entry = entry->ifa_next) {
    // seen keys on the interface name, so only the first usable IPv4 entry of each interface is
    // used.
    if (!IsRunningIpv4(*entry) || !seen.insert(entry->ifa_name).second) continue;
    // Counting bits gives the prefix length only for a contiguous netmask.
    const int prefix = std::popcount(HostAddress(entry->ifa_netmask));
    if (auto adapter = UsableAdapter(HostAddress(entry->ifa_addr), prefix)) adapters.push_back(*adapter);
  }
  return adapters;
}
