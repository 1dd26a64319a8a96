/*
 * Builds the rig around ModuleTransfer: a LuUsb that discovers the pseudo-terminal module only
 * when connected, and a TimerLoan. The loan's lend and return callbacks record the interval and
 * the lent flag, and they reprogram the real timer only while manual_ is false. Open lets the
 * transfer drive the real timer and then sets manual_. Later operations therefore advance through
 * StepUntilIdle on a simulated clock.
 */
#include "TransferRig.h"

using namespace std::chrono_literals;

TransferRig::TransferRig(bool connected)
    : usb_([this, connected] { return connected ? std::vector<std::string>{module.path()} : std::vector<std::string>{}; },
           UsbWaits{30ms, 5ms, 5ms}),
      transfer({usb_, nullptr, dir.path()},
               TimerLoan{
                   [this](std::int32_t ms, TMMTimer::Handler step) {
                     // During stepped operations the real timer keeps running the output tick, and
                     // only the recorded interval and flag follow the loan.
                     if (!manual_) {
                       timer_.SetInterval(ms);
                       timer_.SetOnMMTimer(std::move(step));
                     }
                     interval = ms;
                     lent = true;
                   },
                   [this] {
                     if (!manual_) {
                       timer_.SetInterval(kOutputPeriodMs);
                       timer_.SetOnMMTimer([this] { ++outputCalls; });
                     }
                     interval = kOutputPeriodMs;
                     lent = false;
                   },
               }) {
  usb_.Discover();
  timer_.SetInterval(kOutputPeriodMs);
  timer_.SetOnMMTimer([this] { ++outputCalls; });
  timer_.SetEnabled(true);
}

TransferRig::~TransferRig() { timer_.SetEnabled(false); }

void TransferRig::Open() {
  manual_ = false;
  transfer.Open();
  manual_ = true;
}

// A silent module leaves nothing to wait for; the transfer itself notices the missing answer.
void TransferRig::settle() { module.awaitHandled(module.received()); }

// Each step advances the clock by 50 ms, runs one Step and waits until the module has handled
// every request received so far. The bound stops a transfer that would otherwise stay busy.
int TransferRig::StepUntilIdle(int bound) {
  int steps = 0;
  while (transfer.Busy() && steps < bound) {
    now_ += 50ms;
    transfer.Step(now_);
    settle();
    ++steps;
  }
  return steps;
}

std::vector<std::vector<std::uint8_t>> TransferRig::Requests(std::uint8_t code) const {
  const auto all = module.requests();
  std::vector<std::vector<std::uint8_t>> found;
  // Skips the requests recorded before the last ClearRequests and keeps those whose byte 1 matches
  // the code.
  for (std::size_t i = skipped_; i < all.size(); ++i)
    if (all[i][1] == code) found.push_back(all[i]);
  return found;
}

std::array<std::uint8_t, 256> patternBlock(std::uint32_t number) {
  std::array<std::uint8_t, 256> block{};
  // Each byte is number × 7 + i, wrapped at 256, so neighbouring blocks hold different patterns.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(number * 7 + i);
  return block;
}
