/*
 * Builds network outputs from targets: Art-Net gets the LAN adapters and sACN the environment's
 * cid. OLA is built and then given up to a second to connect.
 */
#include "output/MakeOutput.h"

#include <chrono>

#include "output/ArtNetOutput.h"
#include "output/OlaOutput.h"
#include "output/SacnOutput.h"

namespace {

// Long enough for a daemon on this machine to accept; a refused connection ends sooner.
constexpr std::chrono::milliseconds kOlaFirstConnection{1000};

}  // namespace

std::unique_ptr<NetworkOutput> MakeOutput(const OutputTarget& target, const OutputEnvironment& environment) {
  switch (target.protocol) {
    case OutputProtocol::ArtNet:
      return std::make_unique<ArtNetOutput>(target, environment.adapters);
    case OutputProtocol::Sacn:
      return std::make_unique<SacnOutput>(target, environment.cid);
    case OutputProtocol::Ola:
      // Falls out of the switch, so OLA and any protocol value not listed both build an OLA
      // output.
      break;
  }
  auto ola = std::make_unique<OlaOutput>(target);
  // The wait's result isn't checked; the output is returned whether or not the daemon answered.
  ola->WaitConnected(kOlaFirstConnection);
  return ola;
}

StandardOutputs::Outputs MakeOutputs(const std::vector<OutputTarget>& targets, const OutputEnvironment& environment) {
  StandardOutputs::Outputs outputs;
  for (const OutputTarget& target : targets) {
    if (target.enabled) outputs.push_back(MakeOutput(target, environment));
  }
  return outputs;
}
