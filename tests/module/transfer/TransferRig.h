#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MMTimer.h"
#include "module/ModuleTransfer.h"
#include "output/LuUsb.h"
#include "support/PtyModule.h"
#include "support/TestFiles.h"

// A transfer over a stand-in module on a pseudo-terminal. Opening runs on a real timer; the long
// operations are stepped by the test at 50 ms of simulated time per step, each step waiting for
// the module's answer, so a read of hundreds of blocks takes no real time.
class TransferRig {
 public:
  explicit TransferRig(bool connected = true);
  ~TransferRig();

  // Opens on the real timer, then hands the stepping to the test.
  void Open();
  // Steps the running operation until it is over (or the bound); returns the steps made.
  int StepUntilIdle(int bound = 100000);
  std::vector<std::vector<std::uint8_t>> Requests(std::uint8_t code) const;
  void ClearRequests() { skipped_ = module.requests().size(); }

  PtyModule module;
  TempDir dir;
  std::atomic<int> outputCalls{0};
  std::atomic<bool> lent{false};
  std::atomic<std::int32_t> interval{kOutputPeriodMs};

 private:
  void settle();

  std::size_t skipped_ = 0;
  std::atomic<bool> manual_{false};
  ModuleTransfer::Clock::time_point now_{};
  LuUsb usb_;
  TMMTimer timer_;

 public:
  ModuleTransfer transfer;
};

std::array<std::uint8_t, 256> patternBlock(std::uint32_t number);
