#pragma once

#include <atomic>
#include <optional>

#include "common/UserMessage.h"
#include "output/OutputLink.h"
#include "output/OutputTarget.h"

// A standard network output, one link of the tick. The sending thread publishes how the latest
// send went as an error number; a thread that reports (the command line's loop, a window's
// timer) takes each new problem once, so a failing output is reported once, not per tick.
class NetworkOutput : public OutputLink {
 public:
  // Not an errno: the OLA daemon did not answer.
  static constexpr int kNoDaemon = -1;

  explicit NetworkOutput(OutputTarget target) : target_(std::move(target)) {}

  const OutputTarget& Target() const { return target_; }
  // Any thread: the error of the latest send, 0 when it went out.
  int Problem() const { return problem_.load(std::memory_order_relaxed); }
  // One reporting thread: the message of a problem not reported yet; a problem that cleared and
  // came back is new again.
  std::optional<UserMessage> TakeProblem();

 protected:
  // The sending thread; never allocates.
  void Publish(int error) { problem_.store(error, std::memory_order_relaxed); }

 private:
  OutputTarget target_;
  std::atomic<int> problem_{0};
  int reported_ = 0;
};

// "artnet:10.0.0.9@0,1: cannot send: Network is unreachable", its fixed words translated.
UserMessage OutputProblemMessage(const OutputTarget& target, int error);
