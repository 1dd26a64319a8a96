/*
 * Streams one sACN data packet per routed universe on each tick. The constructor builds one route
 * per allowed universe, each owning its prebuilt packet, and registers every packet in one batch.
 * Send then only refreshes sequence numbers and channels before a single batched send. A discovery
 * packet goes out on the first Send, then every kDiscoveryEvery and after each Resume. Stop ends
 * the stream with terminated packets, once per streaming period.
 */
#include "output/SacnOutput.h"

#include <utility>

namespace {

constexpr int kTerminatedPackets = 3;

}  // namespace

SacnOutput::SacnOutput(OutputTarget target, const SacnCid& cid) : SacnOutput(std::move(target), cid, &Clock::now) {}

SacnOutput::SacnOutput(OutputTarget target, const SacnCid& cid, Now now)
    : NetworkOutput(std::move(target)), now_(std::move(now)) {
  std::vector<std::uint16_t> universes;
  for (std::size_t i = 0; i < Target().universes.size(); ++i) {
    const auto& universe = Target().universes[i];
    if (!universe || !UniverseAllowed(OutputProtocol::Sacn, *universe)) continue;
    const auto number = static_cast<std::uint16_t>(*universe);
    universes.push_back(number);
    routes_.push_back(
        {i * kPacketChannels, Target().address.value_or(SacnMulticastAddress(number)), 0, MakeSacnData(cid, number)});
  }
  // This is a separate loop because the batch holds pointers into routes_. routes_ must stop
  // growing first, or a reallocation would leave those pointers dangling.
  for (const Route& route : routes_) batch_.Add(route.destination, kSacnPort, route.packet);
  discoveryDestination_ = Target().address.value_or(SacnMulticastAddress(kSacnDiscoveryUniverse));
  discovery_ = MakeSacnDiscovery(cid, std::move(universes));
  if (!Target().address) Publish(socket_.SetMulticast(kMulticastTimeToLive));
}

SacnOutput::~SacnOutput() = default;

// One universe that cannot be sent does not keep the other from going out; the first error
// stands for the tick.
void SacnOutput::Send(const DmxImage::Values& frame) {
  const int discovery = SendDiscoveryWhenDue();
  for (Route& route : routes_) {
    // The sequence is an 8-bit counter per route that wraps from 255 to 0. Options 0 also clears
    // the terminated flag that a Stop left.
    FillSacnData(route.packet, NextSequence(route), 0,
                 std::span<const std::uint8_t, kPacketChannels>(frame.data() + route.firstChannel, kPacketChannels));
  }
  const int data = socket_.Send(batch_);
  streaming_ = true;
  Publish(discovery != 0 ? discovery : data);
}

int SacnOutput::SendDiscoveryWhenDue() {
  const Clock::time_point now = now_();
  // discoveryDue_ starts true, so the first call sends at once.
  if (!discoveryDue_ && now < nextDiscovery_) return 0;
  discoveryDue_ = false;
  nextDiscovery_ = now + kDiscoveryEvery;
  return socket_.SendTo(discoveryDestination_, kSacnPort, discovery_);
}

// Receivers drop the source at once instead of holding its last look until their time-out.
void SacnOutput::Stop() {
  if (!streaming_) return;
  streaming_ = false;
  int problem = 0;
  for (Route& route : routes_) {
    // Each terminated packet takes a new sequence number and keeps the last channels sent.
    for (int i = 0; i < kTerminatedPackets; ++i) {
      MarkSacnData(route.packet, NextSequence(route), kStreamTerminated);
      const int error = socket_.SendTo(route.destination, kSacnPort, route.packet);
      if (problem == 0) problem = error;
    }
  }
  Publish(problem);
}

void SacnOutput::Resume() { discoveryDue_ = true; }
