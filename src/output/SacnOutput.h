#pragma once

#include "output/NetworkOutput.h"
#include "output/SacnCid.h"

// sACN (E1.31-2016) out: one data packet per routed universe each tick, multicast to
// 239.255.hi.lo or unicast to the spec's address, priority 100, source name "Lumetra",
// universe discovery every 10 s; Stop sends three stream-terminated packets per universe.
// Sends never wait.
class SacnOutput final : public NetworkOutput {
 public:
  SacnOutput(OutputSpec spec, const SacnCid& cid);
  ~SacnOutput() override;

  void Send(const DmxImage::Values& frame) override;
  void Stop() override;
  void Resume() override;
};
