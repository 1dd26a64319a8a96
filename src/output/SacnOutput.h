#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "output/NetworkOutput.h"
#include "output/SacnCid.h"
#include "output/SacnPackets.h"
#include "output/UdpSender.h"

// sACN (E1.31-2016) out: one data packet per routed universe each tick, multicast to
// 239.255.hi.lo or unicast to the target's address, priority 100, source name "Lumetra",
// universe discovery every 10 s; Stop sends three stream-terminated packets per universe.
// Sends never wait.
class SacnOutput final : public NetworkOutput {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;

  static constexpr auto kDiscoveryEvery = std::chrono::seconds(10);
  // Receivers sit on the lighting network itself; multicast goes no further than its subnet.
  static constexpr std::uint8_t kMulticastTimeToLive = 1;

  SacnOutput(OutputTarget target, const SacnCid& cid);
  // With the clock that times discovery.
  SacnOutput(OutputTarget target, const SacnCid& cid, Now now);
  ~SacnOutput() override;

  void Send(const DmxImage::Values& frame) override;
  void Stop() override;
  void Resume() override;

 private:
  struct Route {
    std::size_t firstChannel = 0;
    std::uint32_t destination = 0;
    std::uint8_t sequence = 0;
    SacnDataPacket packet{};
  };

  int SendDiscoveryWhenDue();
  std::uint8_t NextSequence(Route& route) { return ++route.sequence; }

  Now now_;
  UdpSender socket_;
  std::vector<Route> routes_;
  // Every route's data packet to its destination.
  UdpSender::Batch batch_;
  std::uint32_t discoveryDestination_ = 0;
  std::vector<std::uint8_t> discovery_;
  Clock::time_point nextDiscovery_{};
  bool discoveryDue_ = true;
  // Whether receivers follow a stream of ours that Stop must end.
  bool streaming_ = false;
};
