#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "output/ArtNetAdapters.h"
#include "output/ArtNetDev.h"
#include "output/ArtNetPackets.h"
#include "output/ArtNetSocket.h"
#include "output/DmxImage.h"

enum ArtNetState : int { StateIdle = 0, StateSearching = 1, StateSelected = 2, StateNotFound = 3 };

// Milliseconds since system start, wrapping at 32 bits like the time word it feeds.
std::uint32_t MillisecondsSinceStart();

struct ArtNetOptions {
  std::string bindAddress = "0.0.0.0";
  std::uint16_t port = kArtNetPort;
  std::uint16_t remotePort = kArtNetPort;
  std::function<std::uint32_t()> clock = MillisecondsSinceStart;
  // Where discovery goes; tests replace the real adapters so nothing is ever broadcast.
  std::function<LanAdapters()> adapters = ListAdapters;
  bool listen = true;
};

// The LAN link to the module: discovery, selection, DMX output with its keep-alive, the beat.
// SendDmx and SendFrame belong to the output tick's thread; the rest may be called anywhere.
class AArtNet {
 public:
  static constexpr std::uint32_t kReplyWindowMs = 500;
  static constexpr int kPollEvery = 21;
  static constexpr int kMaxUnanswered = 5;

  explicit AArtNet(ArtNetOptions options = {});
  AArtNet(const AArtNet&) = delete;
  AArtNet& operator=(const AArtNet&) = delete;

  bool IsOpen() const { return socket_.IsOpen(); }
  std::uint16_t LocalPort() const { return socket_.LocalPort(); }

  bool ListAdapters();
  bool SendDiscovery(const std::string& broadcastAddress);
  // Lists the adapters, forgets earlier replies, sends discovery through each adapter.
  bool StartSearch();
  void MarkNotFound() { state_ = StateNotFound; }
  // Makes the module-list entry the destination of every packet.
  bool SelectModule(std::size_t index);

  bool SendDmx(std::span<const std::uint8_t, kPacketChannels> data, std::uint16_t universe);
  // Both universes of the frame: channels 1-512 as universe 0, 513-1024 as universe 1.
  bool SendFrame(const DmxImage::Values& frame);
  bool SendGoodbye();

  // Keep-alive replies and beats count only from the selected module's address.
  void OnDatagram(std::span<const std::uint8_t> datagram, std::uint32_t sender);

  int State() const { return state_; }
  bool LanOutputActive() const { return outputActive_; }
  bool BeatEvent() const { return beatEvent_; }
  bool TakeBeat() { return beatEvent_.exchange(false); }
  std::int32_t ModuleType() const { return moduleType_; }
  int UnansweredPolls() const { return unansweredPolls_; }
  int SelectedIndex() const;
  ArtNetDev CurrentModule() const;
  std::string CurrentIp() const;
  LanAdapters Adapters() const;
  LanAdapters AdaptersWithModules() const;
  std::vector<ArtNetDev> Replies() const;
  std::vector<ArtNetDev> Modules() const;
  ShortPacket LastShortReply() const;
  const ShortPacket& KeepAlivePacket() const { return keepAlive_; }
  const DmxPacket& DmxPacketBuffer() const { return dmxPacket_; }

 private:
  void KeepAliveStep();
  static ShortPacket NextPoll(std::uint16_t opcode, std::mt19937& random, std::uint32_t now);
  void OnShortPacket(std::span<const std::uint8_t> datagram);
  void OnNodeReply(std::span<const std::uint8_t> datagram);
  void Listen(const std::stop_token& stop);

  ArtNetOptions options_;
  ArtNetSocket socket_;

  // Guards everything down to random_; never taken on the output tick's thread.
  mutable std::mutex mutex_;
  LanAdapters adapters_;
  LanAdapters adaptersWithModules_;
  std::vector<ArtNetDev> replies_;
  std::vector<ArtNetDev> modules_;
  ArtNetDev current_;
  int selectedIndex_ = 0;
  ShortPacket lastShortReply_{};
  std::mt19937 random_{std::random_device{}()};

  std::atomic<int> state_{StateIdle};
  std::atomic<std::uint32_t> currentAddress_{0};
  std::atomic<std::int32_t> moduleType_{0};
  std::atomic<int> unansweredPolls_{0};
  std::atomic<bool> outputActive_{false};
  std::atomic<bool> beatEvent_{false};

  // Output tick thread only.
  std::mt19937 tickRandom_{std::random_device{}()};
  int pollCounter_ = 0;
  ShortPacket keepAlive_{};
  DmxPacket dmxPacket_{};

  // Last member: stops and joins before the socket closes.
  std::jthread listener_;
};
