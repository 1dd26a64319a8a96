#pragma once

#include <cstdint>
#include <vector>

#include "output/ArtNet4Packets.h"
#include "output/ArtNetAdapters.h"
#include "output/NetworkOutput.h"
#include "output/UdpSender.h"

// Art-Net 4 out: one ArtDmx per routed universe each tick, unicast to the target's node or to
// every adapter's subnet broadcast, with a sequence number per universe. Sends never wait.
class ArtNetOutput final : public NetworkOutput {
 public:
  // The adapters give the broadcast addresses when the target names no node.
  ArtNetOutput(OutputTarget target, const LanAdapters& adapters);
  ~ArtNetOutput() override;

  void Send(const DmxImage::Values& frame) override;

 private:
  struct Route {
    std::size_t firstChannel = 0;
    std::uint8_t sequence = 0;
    ArtDmxPacket packet{};
  };

  UdpSender socket_;
  std::vector<std::uint32_t> destinations_;
  std::vector<Route> routes_;
  // Every route's packet to every destination.
  UdpSender::Batch batch_;
};
