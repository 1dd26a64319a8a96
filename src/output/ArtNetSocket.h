#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// An owned UDP socket with address reuse and broadcast enabled; closed on destruction.
class ArtNetSocket {
 public:
  struct Received {
    std::size_t length = 0;  // the datagram's full length, even when the buffer was shorter
    std::uint32_t sender = 0;
  };

  ArtNetSocket(const std::string& bindAddress, std::uint16_t port);
  ~ArtNetSocket();
  ArtNetSocket(const ArtNetSocket&) = delete;
  ArtNetSocket& operator=(const ArtNetSocket&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  std::uint16_t LocalPort() const;
  // Addresses are in host byte order.
  bool SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes) const;
  std::optional<Received> Receive(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) const;

 private:
  int fd_ = -1;
};
