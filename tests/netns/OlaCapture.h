#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ola {
class DmxBuffer;
namespace io {
class SelectServer;
}  // namespace io
namespace client {
class OlaClient;
class Result;
struct DMXMetadata;
}  // namespace client
}  // namespace ola

// Every DMX update an OLA daemon passes on for the universes named, in the order it came:
// a client of the daemon on a thread in this process, entered into the daemon's namespace when
// it runs in one. A capture ends with its connection; a daemon started again needs a new one.
class OlaCapture {
 public:
  struct Update {
    std::uint32_t universe = 0;
    std::vector<std::uint8_t> values;
    bool operator==(const Update&) const = default;
  };

  // Returns once the daemon took every registration; throws when it does not.
  explicit OlaCapture(std::vector<std::uint32_t> universes, std::string netns = {});
  ~OlaCapture();
  OlaCapture(const OlaCapture&) = delete;
  OlaCapture& operator=(const OlaCapture&) = delete;

  std::vector<Update> Updates() const;
  // The values of one universe's updates.
  std::vector<std::vector<std::uint8_t>> Frames(std::uint32_t universe) const;

 private:
  enum class State { Connecting, Ready, Failed };

  void Run();
  void Serve(ola::client::OlaClient& client, ola::io::SelectServer& server);
  void Stop();
  void OnRegistered(const ola::client::Result& result);
  void OnDmx(const ola::client::DMXMetadata& metadata, const ola::DmxBuffer& data);
  void OnClosed();
  void Settle(State state);

  std::vector<std::uint32_t> universes_;
  std::string netns_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::Connecting;
  std::size_t registered_ = 0;
  std::vector<Update> updates_;
  ola::io::SelectServer* server_ = nullptr;
  bool stopping_ = false;
  // The capture's own thread only.
  bool closed_ = false;
  std::thread thread_;
};
