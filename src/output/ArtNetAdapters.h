#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One usable IPv4 adapter: its own address and its subnet's broadcast address, both as text.
struct LanAdapter {
  std::string address;
  std::string broadcast;

  bool operator==(const LanAdapter&) const = default;
};

using LanAdapters = std::vector<LanAdapter>;

// Addresses are in host byte order.
std::string Ipv4Text(std::uint32_t address);
std::optional<std::uint32_t> ParseIpv4(std::string_view text);
// Loopback and link-local addresses never reach a module, so they give no adapter.
std::optional<LanAdapter> UsableAdapter(std::uint32_t address, int prefixLength);
// Every interface that is up and running, with its first IPv4 address; empty when the query fails.
LanAdapters ListAdapters();
