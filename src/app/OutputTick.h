#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include "output/OutputPorts.h"

class LuDmxSpace;

// The output tick shared by the desktop program and the command line player: computes the live
// cue into the DMX space and sends the frame to the LAN and USB interfaces. MMTimerMMTimer runs
// on the timer thread; the close calls and SetMusic come from the user-interface thread.
class OutputTick {
 public:
  using Clock = std::chrono::steady_clock;
  enum TickState : std::uint8_t { kRunning = 0, kCloseRequested = 1, kPortClosed = 2 };

  static constexpr auto kMinimumGap = std::chrono::milliseconds(25);
  static constexpr std::int32_t kResetAbove = 100;

  OutputTick(LuDmxSpace& space, UsbPort usb, LanPort lan);

  // The timer handler.
  void MMTimerMMTimer() { Tick(Clock::now()); }
  void Tick(Clock::time_point now);

  void SetMusic(bool on) { music_.store(on); }
  bool Music() const { return music_.load(); }

  // Output stops at the next tick, which closes the USB port.
  void RequestClose() { state_.store(kCloseRequested); }
  // Reopens the port and resumes output.
  void CancelClose();
  TickState State() const { return state_.load(); }

  // Read on the timer thread only.
  std::int32_t FailureCount() const { return failures_; }

 private:
  bool Throttled(Clock::time_point now);
  void Output();
  void SendUsb();
  void ClosePort();

  LuDmxSpace& space_;
  UsbPort usb_;
  LanPort lan_;
  std::atomic<bool> music_{false};
  std::atomic<TickState> state_{kRunning};
  // Touched only by the tick.
  std::optional<Clock::time_point> previous_;
  bool beat_ = false;
  std::int32_t failures_ = 0;
};
