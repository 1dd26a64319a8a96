#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "installation/Club.h"
#include "output/DmxImage.h"
#include "output/OutputLink.h"
#include "playback/engine/DmxSpace.h"

// The output tick shared by the desktop program and the command line: computes the frame into
// the DMX space and sends it to every output link. Tick runs on the timer thread; the setters
// come from the user-interface thread.
class OutputTick {
 public:
  using Clock = std::chrono::steady_clock;
  // What fills the space's channel values each tick: the live cue, or the sequence editor's
  // preview, which takes the place of the live cue's frame while it runs.
  using FrameSource = void (*)(DmxSpaceState& space, bool music, bool beat);
  enum TickState : std::uint8_t { kRunning = 0, kCloseRequested = 1, kPortClosed = 2 };

  static constexpr auto kMinimumGap = std::chrono::milliseconds(25);

  // The links are the caller's and outlive the tick.
  OutputTick(LuDmxSpace& space, std::vector<OutputLink*> links);

  // The timer handler.
  void MMTimerMMTimer() { Tick(Clock::now()); }
  void Tick(Clock::time_point now);

  void SetMusic(bool on) { music_.store(on); }
  bool Music() const { return music_.load(); }
  // While on, every link gets the club's blackout values over the frame.
  void SetBlackout(bool on) { blackout_.store(on); }
  bool Blackout() const { return blackout_.load(); }
  // After each load and club edit. Swapped in under the space's lock, which the tick holds while
  // it reads them; the old pairs go after the lock is released.
  void SetBlackoutPairs(std::vector<BlacOutPair> pairs);
  void SetFrameSource(FrameSource source) { source_.store(source); }

  // Output stops at the next tick: every link stops (the USB port closes).
  void RequestClose() { state_.store(kCloseRequested); }
  // Output resumes: the next tick resumes every link (the port reopens) and sends.
  void CancelClose();
  TickState State() const { return state_.load(); }

  // The frame last sent; on the timer thread, or once it has stopped.
  const DmxImage::Values& Frame() const { return frame_; }
  // The same from any thread, for the windows that show it.
  DmxImage::Values SentFrame();

 private:
  bool Throttled(Clock::time_point now);
  void Output();
  bool TakeBeats();
  void Compute(bool beat);
  void Send();
  void StopLinks();
  void ResumeLinks();

  LuDmxSpace& space_;
  std::vector<OutputLink*> links_;
  std::atomic<bool> music_{false};
  std::atomic<bool> blackout_{false};
  std::atomic<FrameSource> source_;
  std::atomic<TickState> state_{kRunning};
  std::atomic<bool> resume_{false};
  // Guarded by the space's lock.
  std::vector<BlacOutPair> blackoutPairs_;
  DmxImage::Values sent_{};
  // Touched only by the tick.
  std::optional<Clock::time_point> previous_;
  bool beat_ = false;
  DmxImage::Values frame_{};
};
