#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/UniqueFd.h"

// An owned UDP socket with address reuse and broadcast enabled. Sending never waits: the output
// tick sends through it.
class ArtNetSocket {
 public:
  struct Received {
    std::size_t length = 0;  // the datagram's full length, even when the buffer was shorter
    std::uint32_t sender = 0;
  };

  ArtNetSocket(const std::string& bindAddress, std::uint16_t port);

  bool IsOpen() const { return fd_.valid(); }
  std::uint16_t LocalPort() const;
  // Addresses are in host byte order.
  bool SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes) const;
  std::optional<Received> Receive(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) const;

 private:
  UniqueFd fd_;
};
