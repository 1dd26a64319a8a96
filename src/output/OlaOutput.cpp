#include "output/OlaOutput.h"

#include <ola/DmxBuffer.h>
#include <ola/Logging.h>
#include <ola/client/StreamingClient.h>

#include <cstddef>
#include <mutex>
#include <tuple>
#include <utility>

namespace {

// The frame carries the program's two universes one after the other.
constexpr std::size_t kUniverseChannels = std::tuple_size_v<DmxImage::Values> / 2;

// The library's warnings (a refused connection, a closed socket) would repeat what the output
// reports once as its problem.
void QuietLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] { ola::InitLogging(ola::OLA_LOG_FATAL, ola::OLA_LOG_STDERR); });
}

ola::client::StreamingClient::Options ClientOptions(std::uint16_t port) {
  ola::client::StreamingClient::Options options;
  options.auto_start = false;
  options.server_port = port;
  return options;
}

}  // namespace

OlaOutput::OlaOutput(OutputTarget target, std::uint16_t port) : NetworkOutput(std::move(target)), port_(port) {
  QuietLibraryLog();
  worker_ = std::thread([this] { Run(); });
}

OlaOutput::~OlaOutput() {
  {
    // Under the lock, so a pause that just checked the flag cannot miss the wake-up.
    const std::lock_guard lock(mutex_);
    stopping_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
  queue_.Interrupt();
  worker_.join();
}

void OlaOutput::Send(const DmxImage::Values& frame) {
  if (connected_.load(std::memory_order_acquire)) queue_.Push(frame);
}

bool OlaOutput::WaitConnected(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, timeout, [this] { return attempted_; });
  return connected_.load(std::memory_order_acquire);
}

void OlaOutput::Run() {
  do {
    // A fresh client for each attempt, so nothing of a broken connection remains.
    ola::client::StreamingClient client(ClientOptions(port_));
    if (!client.Setup()) {
      Attempted(false);
      continue;
    }
    // Frames queued before an earlier connection broke are stale.
    queue_.Clear();
    Attempted(true);
    const bool lost = !Stream(client);
    connected_.store(false, std::memory_order_release);
    if (lost) Publish(kNoDaemon);
  } while (PauseBeforeRetry());
}

// The library sends with MSG_NOSIGNAL, so a daemon that died costs a failed send, never a SIGPIPE.
bool OlaOutput::Stream(ola::client::StreamingClient& client) {
  ola::DmxBuffer buffer;
  DmxImage::Values frame{};
  while (!stopping_.load(std::memory_order_acquire)) {
    while (queue_.Pop(frame)) {
      if (!SendFrame(client, frame, buffer)) return false;
    }
    queue_.Wait();
  }
  return true;
}

bool OlaOutput::SendFrame(ola::client::StreamingClient& client, const DmxImage::Values& frame,
                          ola::DmxBuffer& buffer) const {
  for (std::size_t i = 0; i < Target().universes.size(); ++i) {
    const auto& universe = Target().universes[i];
    if (!universe) continue;
    buffer.Set(frame.data() + i * kUniverseChannels, kUniverseChannels);
    if (!client.SendDmx(*universe, buffer)) return false;
  }
  return true;
}

void OlaOutput::Attempted(bool connected) {
  Publish(connected ? 0 : kNoDaemon);
  {
    const std::lock_guard lock(mutex_);
    attempted_ = true;
    connected_.store(connected, std::memory_order_release);
  }
  changed_.notify_all();
}

bool OlaOutput::PauseBeforeRetry() {
  std::unique_lock lock(mutex_);
  return !changed_.wait_for(lock, kRetryPeriod, [this] { return stopping_.load(std::memory_order_acquire); });
}
