#include "app/OutputTick.h"

#include <utility>

#include "output/BlackoutFrame.h"
#include "playback/engine/ComputeFrame.h"

OutputTick::OutputTick(LuDmxSpace& space, std::vector<OutputLink*> links)
    : space_(space), links_(std::move(links)), source_(&ComputeFrame) {}

void OutputTick::Tick(Clock::time_point now) {
  if (Throttled(now)) return;
  switch (state_.load()) {
    case kRunning:
      if (resume_.exchange(false)) ResumeLinks();
      Output();
      break;
    case kCloseRequested:
      StopLinks();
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
  beat_ = TakeBeats() || beat_;
  Compute(std::exchange(beat_, false));
  Send();
}

// Every link is asked, so none keeps a beat for later.
bool OutputTick::TakeBeats() {
  bool beat = false;
  for (OutputLink* link : links_) beat = link->TakeBeat() || beat;
  return beat;
}

// The only part under the space's lock: the frame is computed and copied out, nothing waits.
void OutputTick::Compute(bool beat) {
  const auto space = space_.lock();
  source_.load()(*space, music_.load(), beat);
  frame_ = blackout_.load() ? withBlackout(space->values, blackoutPairs_) : space->values;
  sent_ = frame_;
}

DmxImage::Values OutputTick::SentFrame() {
  const auto space = space_.lock();
  return sent_;
}

void OutputTick::Send() {
  for (OutputLink* link : links_) link->Send(frame_);
}

void OutputTick::SetBlackoutPairs(std::vector<BlacOutPair> pairs) {
  const auto space = space_.lock();
  std::swap(blackoutPairs_, pairs);
}

// A close cancelled meanwhile stays cancelled: its resume comes at the next tick.
void OutputTick::StopLinks() {
  for (OutputLink* link : links_) link->Stop();
  TickState expected = kCloseRequested;
  state_.compare_exchange_strong(expected, kPortClosed);
}

void OutputTick::ResumeLinks() {
  for (OutputLink* link : links_) link->Resume();
}

void OutputTick::CancelClose() {
  resume_.store(true);
  state_.store(kRunning);
}
