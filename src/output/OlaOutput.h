#pragma once

#include <chrono>
#include <cstdint>

#include "output/NetworkOutput.h"

// The OLA daemon on this machine, through the OLA client library. Send queues the frame for a
// thread of the output's own, which connects, sends each queued frame in order and reconnects
// after the daemon went away; the tick never waits and never allocates. Frames that arrive while
// the daemon is away are dropped, so output resumes with the current frame.
class OlaOutput final : public NetworkOutput {
 public:
  static constexpr std::uint16_t kDefaultPort = 9010;

  explicit OlaOutput(OutputSpec spec, std::uint16_t port = kDefaultPort);
  ~OlaOutput() override;

  void Send(const DmxImage::Values& frame) override;
  // Until the first connection attempt has ended, at most the time given; whether it connected.
  bool WaitConnected(std::chrono::milliseconds timeout);
};
