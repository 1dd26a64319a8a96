#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// A periodic timer on a thread of its own: each expiry lies one Interval after the previous
// deadline, not after the previous call, so the period does not drift. Deadlines missed while a
// call ran long are skipped rather than made up in a burst.
//
// After SetOnMMTimer or SetEnabled(false) returns, the previous handler is never called again;
// a call already running when they are made completes before they return. Made from inside the
// handler, they take effect when the running call returns. Since they wait for the running
// call, the caller must not hold a lock the handler takes.
class TMMTimer {
 public:
  using Handler = std::function<void()>;

  TMMTimer();
  ~TMMTimer();
  TMMTimer(const TMMTimer&) = delete;
  TMMTimer& operator=(const TMMTimer&) = delete;

  std::int32_t Interval() const;
  void SetInterval(std::int32_t milliseconds);
  // The timer slack the thread allows, in milliseconds; 0 asks for the finest.
  std::int32_t Resolution() const;
  void SetResolution(std::int32_t milliseconds);
  bool Enabled() const;
  void SetEnabled(bool on);
  void SetOnMMTimer(Handler handler);
  // Runs the change while no call of the handler runs; it should be quick, since the next call
  // waits for it.
  void BetweenCalls(const std::function<void()>& change);
  // Whether the system granted the thread real-time scheduling.
  bool RealTime() const;

 private:
  void Run();
  void Rearm();
  void Fire();
  bool OnTimerThread() const { return std::this_thread::get_id() == thread_.get_id(); }
  void ApplyPending();

  mutable std::mutex stateMutex_;
  std::condition_variable wake_;
  std::int32_t interval_ = 10;
  std::int32_t resolution_ = 0;
  bool rearmed_ = false;
  bool stop_ = false;
  std::atomic<bool> realTime_{false};

  // Held for every call of the handler, so a change waits for a running call.
  std::mutex callMutex_;
  Handler handler_;
  std::atomic<bool> enabled_{false};
  // A handler set by the running handler itself, installed once its call returns; touched only
  // on the timer thread.
  Handler pendingHandler_;
  bool handlerPending_ = false;

  std::thread thread_;
};
