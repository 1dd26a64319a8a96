#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/UniqueFd.h"

// A host socket on the loopback that talks to the module at one address on port 6454.
class UdpPeer {
 public:
  explicit UdpPeer(const std::string& moduleAddress);

  void send(std::span<const std::uint8_t> datagram) const;
  // The next datagram, or nothing once timeout passed.
  std::optional<std::vector<std::uint8_t>> receive(std::chrono::milliseconds timeout) const;

 private:
  UniqueFd socket_;
  std::string moduleAddress_;
};
