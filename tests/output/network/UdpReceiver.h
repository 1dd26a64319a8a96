#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Bytes.h"
#include "common/UniqueFd.h"

// The far end of an output in a test: a UDP socket bound to address:port (shared with other
// sockets of the test), which may also join multicast groups on loopback.
class UdpReceiver {
 public:
  UdpReceiver(const std::string& address, std::uint16_t port);

  bool IsOpen() const { return fd_.valid(); }
  bool Join(const std::string& group) const;
  std::optional<Bytes> Next(std::chrono::milliseconds wait = std::chrono::milliseconds(1000)) const;
  // Everything that arrives until nothing has for the quiet time.
  std::vector<Bytes> All(std::chrono::milliseconds quiet = std::chrono::milliseconds(100)) const;

 private:
  UniqueFd fd_;
};
