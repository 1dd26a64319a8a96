#include "output/ModuleOutput.h"

#include <utility>

namespace {

void call(const std::function<void()>& step) {
  if (step) step();
}

}  // namespace

ModuleOutput::ModuleOutput(UsbPort usb, LanPort lan)
    : usb_(std::move(usb)), lan_(std::move(lan)), recovery_(RecoverySteps()) {}

UsbRecovery::Steps ModuleOutput::RecoverySteps() {
  return {
      .close = [this] { call(usb_.ClosePort); },
      .reopen = [this] { call(usb_.ReopenPort); },
      .rediscover = [this] { if (usb_.Rediscover) usb_.Rediscover(); },
      .resetPortCount = [this] { call(usb_.ResetPortCount); },
      .done = [this] { LinkFound(); },
  };
}

void ModuleOutput::LinkFound() {
  connected_.store(usb_.Connected && usb_.Connected(), std::memory_order_relaxed);
  std::string name = usb_.PortName ? usb_.PortName() : std::string();
  const std::lock_guard lock(nameMutex_);
  portName_ = std::move(name);
}

std::string ModuleOutput::UsbPortName() const {
  const std::lock_guard lock(nameMutex_);
  return portName_;
}

// Both sources are taken, so a beat from each in the same tick still makes one beat.
bool ModuleOutput::TakeBeat() {
  const bool usb = std::exchange(usbBeat_, false);
  const bool lan = lan_.takeBeat && lan_.takeBeat();
  return usb || lan;
}

void ModuleOutput::Send(const DmxImage::Values& frame) {
  if (lan_.SendFrame) lan_.SendFrame(frame);
  if (lan_.outputActive && lan_.outputActive()) return;
  SendUsb(frame);
}

// The module's answer to this send reports a beat that belongs to the next tick.
void ModuleOutput::SendUsb(const DmxImage::Values& frame) {
  if (!usb_.SendFrame) return;
  if (recovery_.Busy()) {
    Failed();
    return;
  }
  usb_.LoadFrame(frame);
  bool beat = false;
  const bool sent = usb_.SendFrame(beat);
  usbBeat_ = usbBeat_ || beat;
  connected_.store(sent, std::memory_order_relaxed);
  if (sent) {
    failures_ = 0;
    return;
  }
  Failed();
}

void ModuleOutput::Failed() {
  const bool reset = failures_ > kResetAbove;
  recovery_.Request(reset ? UsbRecovery::Rediscover | UsbRecovery::ResetPortCount : UsbRecovery::Rediscover);
  ++failures_;
}

// Closing and reopening a known port take no time; only while the recovery thread holds the port
// does it do them, in order, after its work.
void ModuleOutput::Stop() {
  if (recovery_.Busy()) {
    recovery_.Request(UsbRecovery::Close);
  } else {
    call(usb_.ClosePort);
  }
}

void ModuleOutput::Resume() {
  if (recovery_.Busy()) {
    recovery_.Request(UsbRecovery::Reopen);
  } else {
    call(usb_.ReopenPort);
  }
}
