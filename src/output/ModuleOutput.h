#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "output/OutputLink.h"
#include "output/OutputPorts.h"
#include "output/UsbRecovery.h"

// The maker's DMX module as one output link: the LAN module carries the frame while its output
// is active, the USB module otherwise. A failed USB send hands the port to the recovery thread,
// which looks for the module one port per request; after more than kResetAbove failures in a
// row each request also resets the known port count, so a module plugged back into the same
// port is found again.
class ModuleOutput final : public OutputLink {
 public:
  static constexpr std::int32_t kResetAbove = 100;

  ModuleOutput(UsbPort usb, LanPort lan);

  bool TakeBeat() override;
  void Send(const DmxImage::Values& frame) override;
  void Stop() override;
  void Resume() override;

  // Any thread: what the window's caption shows.
  bool UsbConnected() const { return connected_.load(std::memory_order_relaxed); }
  std::string UsbPortName() const;
  // Publishes the link's state after a search on the caller's thread, before output starts.
  void LinkFound();

  // On the tick's thread, or once the tick has stopped.
  std::int32_t FailureCount() const { return failures_; }
  // Until the recovery thread has let go of the port; whoever borrows the port waits first.
  void WaitIdle() const { recovery_.WaitIdle(); }

 private:
  void SendUsb(const DmxImage::Values& frame);
  void Failed();
  UsbRecovery::Steps RecoverySteps();

  UsbPort usb_;
  LanPort lan_;
  // Touched only by the tick.
  std::int32_t failures_ = 0;
  bool usbBeat_ = false;
  std::atomic<bool> connected_{false};
  // Written by the recovery thread and read by windows; the tick never takes it.
  mutable std::mutex nameMutex_;
  std::string portName_;
  // Last member: its thread stops before anything it uses goes.
  UsbRecovery recovery_;
};
