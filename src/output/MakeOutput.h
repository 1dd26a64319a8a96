#pragma once

#include <memory>
#include <vector>

#include "output/ArtNetAdapters.h"
#include "output/NetworkOutput.h"
#include "output/SacnCid.h"
#include "output/StandardOutputs.h"

// What every standard output is made with beside its target.
struct OutputEnvironment {
  SacnCid cid{};
  LanAdapters adapters;
};

// The output a target names. An OLA output waits briefly for its first connection, so the show's
// first frame reaches a daemon that is up.
std::unique_ptr<NetworkOutput> MakeOutput(const OutputTarget& target, const OutputEnvironment& environment);
// One output per enabled target, in order.
StandardOutputs::Outputs MakeOutputs(const std::vector<OutputTarget>& targets, const OutputEnvironment& environment);
