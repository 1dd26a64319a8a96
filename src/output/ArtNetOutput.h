#pragma once

#include "output/ArtNetAdapters.h"
#include "output/NetworkOutput.h"

// Art-Net 4 out: one ArtDmx per routed universe each tick, unicast to the spec's node or to
// every adapter's subnet broadcast, with a sequence number per universe. Sends never wait.
class ArtNetOutput final : public NetworkOutput {
 public:
  // The adapters give the broadcast addresses when the spec names no node.
  ArtNetOutput(OutputSpec spec, const LanAdapters& adapters);
  ~ArtNetOutput() override;

  void Send(const DmxImage::Values& frame) override;
};
