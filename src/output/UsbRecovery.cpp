#include "output/UsbRecovery.h"

#include <utility>

UsbRecovery::UsbRecovery(Steps steps)
    : steps_(std::move(steps)), worker_([this](const std::stop_token& stop) { Run(stop); }) {}

UsbRecovery::~UsbRecovery() {
  worker_.request_stop();
  wake_.release();
}

// Only the caller that turns busy on wakes the worker, so the semaphore never counts past one.
void UsbRecovery::Request(unsigned work) {
  requested_.fetch_or(work, std::memory_order_acq_rel);
  if (!busy_.exchange(true, std::memory_order_acq_rel)) wake_.release();
}

void UsbRecovery::WaitIdle() const {
  while (busy_.load(std::memory_order_acquire)) busy_.wait(true, std::memory_order_acquire);
}

void UsbRecovery::Run(const std::stop_token& stop) {
  for (;;) {
    wake_.acquire();
    if (stop.stop_requested()) return;
    for (;;) {
      Perform(requested_.exchange(0, std::memory_order_acq_rel));
      busy_.store(false, std::memory_order_release);
      busy_.notify_all();
      // Work asked for after the exchange found the worker busy and did not wake it.
      if (requested_.load(std::memory_order_acquire) == 0 || busy_.exchange(true, std::memory_order_acq_rel)) break;
    }
  }
}

void UsbRecovery::Perform(unsigned work) {
  const auto run = [](const std::function<void()>& step) {
    if (step) step();
  };
  if (work & Close) run(steps_.close);
  if (work & Reopen) run(steps_.reopen);
  if (work & Rediscover) run(steps_.rediscover);
  if (work & ResetPortCount) run(steps_.resetPortCount);
  run(steps_.done);
}
