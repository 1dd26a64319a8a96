#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "output/FrameQueue.h"
#include "output/NetworkOutput.h"

namespace ola {
class DmxBuffer;
namespace client {
class StreamingClient;
}  // namespace client
}  // namespace ola

// The OLA daemon on this machine, through the OLA client library. Send queues the frame for a
// thread of the output's own, which connects, sends each queued frame in order and reconnects
// after the daemon went away; the tick never waits and never allocates. Frames that arrive while
// the daemon is away are dropped, so output resumes with the current frame.
class OlaOutput final : public NetworkOutput {
 public:
  static constexpr std::uint16_t kDefaultPort = 9010;
  static constexpr std::chrono::milliseconds kRetryPeriod{1000};

  explicit OlaOutput(OutputTarget target, std::uint16_t port = kDefaultPort);
  ~OlaOutput() override;

  void Send(const DmxImage::Values& frame) override;
  // Until the first connection attempt has ended, at most the time given; whether it connected.
  bool WaitConnected(std::chrono::milliseconds timeout);
  // Frames the sending thread fell too far behind to take.
  std::uint64_t DroppedFrames() const { return queue_.Dropped(); }

 private:
  void Run();
  // Sends queued frames until the output stops (true) or a send fails (false).
  bool Stream(ola::client::StreamingClient& client);
  bool SendFrame(ola::client::StreamingClient& client, const DmxImage::Values& frame, ola::DmxBuffer& buffer) const;
  void Attempted(bool connected);
  // False when the output stopped meanwhile.
  bool PauseBeforeRetry();

  std::uint16_t port_;
  FrameQueue queue_;
  // Read by the tick: frames are queued only while a connection stands.
  std::atomic<bool> connected_{false};
  // Never taken by the tick.
  std::mutex mutex_;
  std::condition_variable changed_;
  bool attempted_ = false;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};
