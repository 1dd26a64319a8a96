#pragma once

#include <memory>
#include <vector>

#include "common/UserMessage.h"
#include "output/NetworkOutput.h"

// The standard network outputs as one link of the tick. The set changes only between two ticks
// (the show runner swaps it while no tick runs), so sending takes no lock.
class StandardOutputs final : public OutputLink {
 public:
  using Outputs = std::vector<std::unique_ptr<NetworkOutput>>;

  void Send(const DmxImage::Values& frame) override;
  void Stop() override;
  void Resume() override;

  // Only while no tick runs; gives back the outputs it replaces, still running, for the caller
  // to stop away from the tick.
  Outputs Swap(Outputs outputs);
  // The thread that swaps: every problem not reported yet, once each.
  std::vector<UserMessage> TakeProblems();
  // The thread that swaps: the targets of the outputs in the set.
  std::vector<OutputTarget> Targets() const;

 private:
  Outputs outputs_;
};
