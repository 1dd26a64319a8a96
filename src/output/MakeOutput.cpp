#include "output/MakeOutput.h"

#include <chrono>

#include "output/ArtNetOutput.h"
#include "output/OlaOutput.h"
#include "output/SacnOutput.h"

namespace {

// Long enough for a daemon on this machine to accept; a refused connection ends sooner.
constexpr std::chrono::milliseconds kOlaFirstConnection{1000};

}  // namespace

std::unique_ptr<NetworkOutput> MakeOutput(const OutputSpec& spec, const OutputEnvironment& environment) {
  switch (spec.protocol) {
    case OutputProtocol::ArtNet:
      return std::make_unique<ArtNetOutput>(spec, environment.adapters);
    case OutputProtocol::Sacn:
      return std::make_unique<SacnOutput>(spec, environment.cid);
    case OutputProtocol::Ola:
      break;
  }
  auto ola = std::make_unique<OlaOutput>(spec);
  ola->WaitConnected(kOlaFirstConnection);
  return ola;
}

StandardOutputs::Outputs MakeOutputs(const std::vector<OutputSpec>& specs, const OutputEnvironment& environment) {
  StandardOutputs::Outputs outputs;
  for (const OutputSpec& spec : specs) {
    if (spec.enabled) outputs.push_back(MakeOutput(spec, environment));
  }
  return outputs;
}
