#include "app/OutputTick.h"

#include <utility>

#include "playback/engine/ComputeFrame.h"
#include "playback/engine/DmxSpace.h"

OutputTick::OutputTick(LuDmxSpace& space, UsbPort usb, LanPort lan)
    : space_(space), usb_(std::move(usb)), lan_(std::move(lan)) {}

void OutputTick::Tick(Clock::time_point now) {
  if (Throttled(now)) return;
  switch (state_.load()) {
    case kRunning:
      Output();
      break;
    case kCloseRequested:
      ClosePort();
      break;
    case kPortClosed:
      break;
  }
}

// The previous time moves on even for a dropped call, so a call close to a dropped one is
// dropped too.
bool OutputTick::Throttled(Clock::time_point now) {
  const bool throttled = previous_ && now - *previous_ < kMinimumGap;
  previous_ = now;
  return throttled;
}

void OutputTick::Output() {
  {
    auto space = space_.lock();
    if (lan_.takeBeat && lan_.takeBeat()) beat_ = true;
    ComputeFrame(*space, music_.load(), beat_);
    beat_ = false;
    if (usb_.LoadFrame) {
      const auto frame = usb_.LoadFrame(space->values);
      if (lan_.SendDmx) lan_.SendDmx(frame);
    }
  }
  // Outside the lock: a serial write may wait up to a second, and only this thread touches the
  // transmit frame.
  if (!(lan_.outputActive && lan_.outputActive())) SendUsb();
}

void OutputTick::SendUsb() {
  if (!usb_.SendFrame) return;
  bool beat = false;
  const bool sent = usb_.SendFrame(beat);
  beat_ = beat_ || beat;
  if (sent) {
    failures_ = 0;
    return;
  }
  if (usb_.Rediscover) usb_.Rediscover();
  if (failures_ > kResetAbove && usb_.ResetPortCount) usb_.ResetPortCount();
  ++failures_;
}

// Under the space's lock so that a cancelled close cannot reopen the port while it is closing.
void OutputTick::ClosePort() {
  auto space = space_.lock();
  if (state_.load() != kCloseRequested) return;
  if (usb_.ClosePort) usb_.ClosePort();
  state_.store(kPortClosed);
}

void OutputTick::CancelClose() {
  auto space = space_.lock();
  if (usb_.ReopenPort) usb_.ReopenPort();
  state_.store(kRunning);
}
