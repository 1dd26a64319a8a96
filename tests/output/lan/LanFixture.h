#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "output/ArtNetDef.h"
#include "support/Eventually.h"

inline constexpr std::uint32_t kLoopback = 0x7F000001;

using Bytes = std::vector<std::uint8_t>;

inline Bytes NodeReply(std::array<std::uint8_t, 4> ip, const std::string& name, std::size_t length = 239) {
  Bytes bytes(length, 0);
  for (std::size_t i = 0; i < 4; ++i) bytes[10 + i] = ip[i];
  for (std::size_t i = 0; i < name.size() && 26 + i < length; ++i) bytes[26 + i] = static_cast<std::uint8_t>(name[i]);
  return bytes;
}

inline Bytes ShortReply(std::uint16_t opcode, std::uint32_t word12, std::uint32_t nonce, std::uint32_t timeWord) {
  const ShortPacket packet = MakePoll(opcode, nonce, timeWord ^ nonce);
  Bytes bytes(packet.begin(), packet.end());
  for (std::size_t i = 0; i < 4; ++i) bytes[12 + i] = static_cast<std::uint8_t>(word12 >> (8 * i));
  return bytes;
}

// The echo a well-behaved module sends for a poll.
inline Bytes EchoOf(const ShortPacket& poll, std::uint32_t moduleType) {
  return ShortReply(OpKeepAliveReply, moduleType, ReadLe32(poll, 16), ReadLe32(poll, 20));
}

struct FakeClock {
  std::shared_ptr<std::atomic<std::uint32_t>> now = std::make_shared<std::atomic<std::uint32_t>>(1000);
  std::function<std::uint32_t()> source() const {
    return [n = now] { return n->load(); };
  }
  void advance(std::uint32_t ms) const { *now += ms; }
};

// An AArtNet on loopback whose packets land on a socket nobody reads, and which never broadcasts.
struct LanRig {
  FakeClock clock;
  ArtNetSocket sink{"127.0.0.1", 0};
  AArtNet net;

  explicit LanRig(bool listen = false, LanAdapters adapters = {})
      : net(ArtNetOptions{"127.0.0.1", 0, sink.LocalPort(), clock.source(), [a = std::move(adapters)] { return a; },
                          listen}) {}

  // Feeds a node reply for 127.0.0.1 and selects it.
  void SelectLoopbackModule() {
    net.OnDatagram(NodeReply({127, 0, 0, 1}, "QV-LAN"), kLoopback);
    net.SelectModule(net.Modules().size() - 1);
  }

  std::array<std::uint8_t, kPacketChannels> data{};
  bool Send(std::uint16_t universe = 0) { return net.SendDmx(data, universe); }
  // Runs SendDmx up to and including the call that sends the next keep-alive.
  bool SendUntilPoll() {
    bool sent = false;
    for (int i = 0; i < AArtNet::kPollEvery; ++i) sent = Send();
    return sent;
  }
};

