#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <utility>

#include "output/OutputPorts.h"
#include "playback/engine/DmxSpace.h"

// Interfaces that record what the tick asks of them.
struct FakeUsb {
  std::array<std::uint8_t, 1040> frame{};
  std::deque<bool> sendResults;  // empty: every send succeeds
  bool beatOnNextSend = false;
  int loads = 0, sends = 0, rediscovers = 0, resets = 0, closes = 0, reopens = 0;

  UsbPort port() {
    return {
        .LoadFrame =
            [this](const DmxImage::Values& values) {
              ++loads;
              std::copy(values.begin(), values.end(), frame.begin() + 16);
              return std::span<const std::uint8_t>(frame);
            },
        .SendFrame =
            [this](bool& beat) {
              ++sends;
              beat = std::exchange(beatOnNextSend, false);
              if (sendResults.empty()) return true;
              const bool sent = sendResults.front();
              sendResults.pop_front();
              return sent;
            },
        .Rediscover =
            [this] {
              ++rediscovers;
              return false;
            },
        .ResetPortCount = [this] { ++resets; },
        .ClosePort = [this] { ++closes; },
        .ReopenPort = [this] { ++reopens; },
    };
  }
};

struct FakeLan {
  bool active = false;
  bool beat = false;
  int frames = 0;
  const std::uint8_t* lastFrame = nullptr;

  LanPort port() {
    return {
        .SendDmx =
            [this](std::span<const std::uint8_t> frame) {
              ++frames;
              lastFrame = frame.data();
            },
        .outputActive = [this] { return active; },
        .takeBeat = [this] { return std::exchange(beat, false); },
    };
  }
};
