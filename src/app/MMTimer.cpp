/*
 * Drives a periodic callback from its own thread: Run waits on wake_ until the next deadline, then
 * Fire calls the handler under callMutex_. Setters change interval and slack under stateMutex_ and
 * call Rearm, which makes Run restart the period from now. Calls made from inside the handler skip
 * callMutex_, which Fire already holds.
 */
#include "app/MMTimer.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>

namespace {

// Above ordinary threads, well below the kernel's own real-time work.
constexpr int kRealTimePriority = 10;

// FIFO at priority 10 or the system minimum, whichever is higher; a refusal, as for an
// unprivileged process, leaves normal scheduling.
bool AskRealTime() {
  sched_param param{};
  param.sched_priority = std::max(kRealTimePriority, sched_get_priority_min(SCHED_FIFO));
  return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

// A slack of 0 would reset the thread to the default slack, so the finest is 1 ns.
void ApplySlack(std::int32_t milliseconds) {
  // For example 2 ms gives 2,000,000 ns; 0 gives 1 ns.
  const unsigned long nanoseconds = milliseconds > 0 ? static_cast<unsigned long>(milliseconds) * 1'000'000UL : 1UL;
  prctl(PR_SET_TIMERSLACK, nanoseconds, 0UL, 0UL, 0UL);
}

}  // namespace

TMMTimer::TMMTimer() : thread_([this] { Run(); }) {}

TMMTimer::~TMMTimer() {
  {
    std::lock_guard lock(stateMutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

std::int32_t TMMTimer::Interval() const {
  std::lock_guard lock(stateMutex_);
  return interval_;
}

void TMMTimer::SetInterval(std::int32_t milliseconds) {
  {
    std::lock_guard lock(stateMutex_);
    // Raised to at least 1 ms so the period stays nonzero for the catch-up division in Run.
    interval_ = std::max<std::int32_t>(milliseconds, 1);
  }
  Rearm();
}

std::int32_t TMMTimer::Resolution() const {
  std::lock_guard lock(stateMutex_);
  return resolution_;
}

void TMMTimer::SetResolution(std::int32_t milliseconds) {
  {
    std::lock_guard lock(stateMutex_);
    resolution_ = std::max<std::int32_t>(milliseconds, 0);
  }
  Rearm();
}

bool TMMTimer::Enabled() const { return enabled_.load(); }

void TMMTimer::SetEnabled(bool on) {
  // Fire already holds callMutex_ here, so locking it again would deadlock.
  if (OnTimerThread()) {
    enabled_.store(on);
    return;
  }
  std::lock_guard lock(callMutex_);
  enabled_.store(on);
}

void TMMTimer::SetOnMMTimer(Handler handler) {
  if (OnTimerThread()) {
    pendingHandler_ = std::move(handler);
    handlerPending_ = true;
    return;
  }
  std::lock_guard lock(callMutex_);
  handler_ = std::move(handler);
}

void TMMTimer::BetweenCalls(const std::function<void()>& change) {
  if (OnTimerThread()) {
    change();
    return;
  }
  std::lock_guard lock(callMutex_);
  change();
}

bool TMMTimer::RealTime() const { return realTime_.load(); }

void TMMTimer::Rearm() {
  {
    std::lock_guard lock(stateMutex_);
    rearmed_ = true;
  }
  wake_.notify_all();
}

void TMMTimer::Run() {
  realTime_.store(AskRealTime());
  std::unique_lock lock(stateMutex_);
  ApplySlack(resolution_);
  auto period = std::chrono::milliseconds(interval_);
  auto deadline = std::chrono::steady_clock::now() + period;
  while (!stop_) {
    // A rearm restarts the period from now rather than from the old deadline.
    if (wake_.wait_until(lock, deadline, [this] { return stop_ || rearmed_; })) {
      rearmed_ = false;
      ApplySlack(resolution_);
      period = std::chrono::milliseconds(interval_);
      deadline = std::chrono::steady_clock::now() + period;
      continue;
    }
    // stateMutex_ is released during the call so setters and the destructor do not wait on the
    // handler.
    lock.unlock();
    Fire();
    lock.lock();
    const auto now = std::chrono::steady_clock::now();
    deadline += period;
    // At 50 ms, if now lies 120 ms past the advanced deadline, it moves 3 periods on, to 30 ms
    // after now.
    if (deadline <= now) deadline += ((now - deadline) / period + 1) * period;
  }
}

void TMMTimer::Fire() {
  std::lock_guard lock(callMutex_);
  if (enabled_.load() && handler_) handler_();
  ApplyPending();
}

void TMMTimer::ApplyPending() {
  if (!handlerPending_) return;
  handler_ = std::move(pendingHandler_);
  pendingHandler_ = nullptr;
  handlerPending_ = false;
}
