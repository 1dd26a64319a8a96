#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <semaphore>
#include <thread>

// The slow work on the USB port, on a thread of its own so that the output tick never waits on
// a port: re-finding a lost module one port at a time, resetting the known port count, closing
// and reopening the port. The tick asks with Request and does not touch the port while Busy;
// whoever else wants the port (the module transfer) waits with WaitIdle first.
class UsbRecovery {
 public:
  enum Work : unsigned { Close = 1, Reopen = 2, Rediscover = 4, ResetPortCount = 8 };

  // What each kind of work does, and what runs after every batch (publishing the link's state).
  struct Steps {
    std::function<void()> close;
    std::function<void()> reopen;
    std::function<void()> rediscover;
    std::function<void()> resetPortCount;
    std::function<void()> done;
  };

  explicit UsbRecovery(Steps steps);
  ~UsbRecovery();
  UsbRecovery(const UsbRecovery&) = delete;
  UsbRecovery& operator=(const UsbRecovery&) = delete;

  // Never waits and never allocates. Work asked for while a batch runs joins the next batch; the
  // order within a batch is always close, reopen, rediscover, reset.
  void Request(unsigned work);
  bool Busy() const { return busy_.load(std::memory_order_acquire); }
  void WaitIdle() const;

 private:
  void Run(const std::stop_token& stop);
  void Perform(unsigned work);

  Steps steps_;
  std::atomic<unsigned> requested_{0};
  std::atomic<bool> busy_{false};
  std::counting_semaphore<2> wake_{0};  // one wake from Request, one from the destructor
  // Last member: stops and joins before anything it uses goes.
  std::jthread worker_;
};
