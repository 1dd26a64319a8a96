#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "common/UniqueFd.h"
#include "output/UsbFrames.h"

// A stand-in module on the master side of a pseudo-terminal: the host opens path(). It answers
// every request with one 272-byte answer, or misbehaves as its mode says.
class PtyModule {
 public:
  enum class Mode { Answer, Silent, Short, Long, WrongCode };

  explicit PtyModule(int channels = 512, std::string identity = "Club A");
  ~PtyModule();

  const std::string& path() const { return path_; }
  void setMode(Mode mode) { mode_ = mode; }
  void setBeat(std::uint8_t beat) { beat_ = beat; }
  void setTexts(std::string serial, std::string versionText);
  void setBlock(std::uint32_t wireNumber, const std::array<std::uint8_t, usb::kBlockSize>& block);
  // Writes raw bytes towards the host.
  void inject(std::span<const std::uint8_t> bytes) const;
  // Waits until count requests are dealt with and the last answer, if any, is queued at the host.
  bool awaitHandled(int count) const;
  bool awaitReceived(int count) const;
  int received() const { return received_; }

  std::vector<std::vector<std::uint8_t>> requests() const;
  std::string identity() const;
  std::array<std::uint8_t, usb::kBlockSize> block(std::uint32_t wireNumber) const;

 private:
  void run(const std::stop_token& stop);
  void consume(std::vector<std::uint8_t>& pending);
  void answer(const std::vector<std::uint8_t>& request);
  std::size_t requestLength(std::uint8_t code) const;

  int channels_;
  UniqueFd master_;
  UniqueFd slave_;
  std::string path_;
  std::atomic<Mode> mode_ = Mode::Answer;
  std::atomic<std::uint8_t> beat_ = 1;
  std::atomic<int> received_ = 0;
  std::atomic<int> handled_ = 0;
  std::atomic<bool> lastAnswered_ = false;
  mutable std::mutex mutex_;
  std::vector<std::vector<std::uint8_t>> requests_;
  std::string identity_;
  std::string serial_ = "SN12345678221234";
  std::string versionText_;
  std::map<std::uint32_t, std::array<std::uint8_t, usb::kBlockSize>> memory_;
  std::jthread thread_;
};
