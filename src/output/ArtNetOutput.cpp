/*
 * Builds one ArtDmx route per allowed universe of the target and a batch of every route's packet
 * for every destination. Each Send then refills the routes with the frame and fresh sequence
 * numbers, sends the batch and publishes the outcome.
 */
#include "output/ArtNetOutput.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

std::vector<std::uint32_t> destinationsOf(const OutputTarget& target, const LanAdapters& adapters) {
  // A target that names a node gets only that address; otherwise every adapter's broadcast that
  // parses is used once, duplicates skipped.
  if (target.address) return {*target.address};
  std::vector<std::uint32_t> broadcasts;
  for (const LanAdapter& adapter : adapters) {
    const auto address = ParseIpv4(adapter.broadcast);
    if (address && std::find(broadcasts.begin(), broadcasts.end(), *address) == broadcasts.end())
      broadcasts.push_back(*address);
  }
  return broadcasts;
}

}  // namespace

// Broadcast is allowed for unicast too: a node address may be a directed broadcast.
ArtNetOutput::ArtNetOutput(OutputTarget target, const LanAdapters& adapters)
    : NetworkOutput(std::move(target)), destinations_(destinationsOf(Target(), adapters)) {
  // Slot i of the target's universes reads frame channels from i*512, so slot 1 starts at channel
  // 512; empty or disallowed slots get no route.
  for (std::size_t i = 0; i < Target().universes.size(); ++i) {
    const auto& universe = Target().universes[i];
    if (!universe || !UniverseAllowed(OutputProtocol::ArtNet, *universe)) continue;
    routes_.push_back(
        {i * kPacketChannels, 0, MakeArtDmx(static_cast<std::uint16_t>(*universe), static_cast<std::uint8_t>(i))});
  }
  for (const Route& route : routes_)
    for (const std::uint32_t destination : destinations_) batch_.Add(destination, kArtNetPort, route.packet);
  // The constructor publishes AllowBroadcast's result as the first status.
  Publish(socket_.AllowBroadcast());
}

ArtNetOutput::~ArtNetOutput() = default;

// One unreachable destination does not keep the frame from the others; the first error stands
// for the tick.
void ArtNetOutput::Send(const DmxImage::Values& frame) {
  for (Route& route : routes_) {
    route.sequence = NextArtDmxSequence(route.sequence);
    FillArtDmx(route.packet, route.sequence,
               std::span<const std::uint8_t, kPacketChannels>(frame.data() + route.firstChannel, kPacketChannels));
  }
  const int problem = socket_.Send(batch_);
  // With no destinations nothing was ever added to the batch, so ENETUNREACH is published in place
  // of the send result.
  Publish(destinations_.empty() ? ENETUNREACH : problem);
}
