#pragma once

#include <cstdint>
#include <span>

#include "common/UniqueFd.h"

// The non-blocking UDP socket a standard output sends from. Each call answers with an error
// number, 0 when it went well, so the tick can publish it without allocating.
class UdpSender {
 public:
  UdpSender();

  int AllowBroadcast() const;
  // Multicast leaves with this hop limit and loops back to receivers on this machine.
  int SetMulticast(std::uint8_t timeToLive) const;
  // Addresses are in host byte order.
  int SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes) const;

 private:
  int Option(int level, int option, int value) const;

  UniqueFd fd_;
  int openError_ = 0;
};
