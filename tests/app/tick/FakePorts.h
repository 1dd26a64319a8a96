/*
 * Fake USB and LAN ports for output tests. Each port() returns a port struct whose callbacks
 * capture this, so a fake must outlive every port built from it. Tests script the fakes through
 * their public fields and read back the counters and the last frame.
 */
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "output/OutputPorts.h"

// Interfaces that record what the module's output link asks of them.
struct FakeUsb {
  DmxImage::Values frame{};
  // Each send pops the front result; once the queue is empty, sends succeed.
  std::deque<bool> sendResults;  // empty: every send succeeds
  bool beatOnNextSend = false;
  // Runs inside each rediscovery, on the recovery thread.
  std::function<void()> whileRediscovering;
  // These are atomic because Rediscover runs on the recovery thread while the test reads them.
  std::atomic<int> loads = 0, sends = 0, rediscovers = 0, resets = 0, closes = 0, reopens = 0;

  UsbPort port() {
    return {
        .LoadFrame =
            [this](const DmxImage::Values& values) {
              ++loads;
              frame = values;
            },
        .SendFrame =
            [this](bool& beat) {
              ++sends;
              // A beat is reported on one send only and then cleared.
              beat = std::exchange(beatOnNextSend, false);
              if (sendResults.empty()) return true;
              const bool sent = sendResults.front();
              sendResults.pop_front();
              return sent;
            },
        .Rediscover =
            [this] {
              ++rediscovers;
              if (whileRediscovering) whileRediscovering();
              // Rediscovery never finds the module; only a later successful send ends the
              // failures.
              return false;
            },
        .ResetPortCount = [this] { ++resets; },
        .ClosePort = [this] { ++closes; },
        .ReopenPort = [this] { ++reopens; },
        .Connected = [] { return false; },
        .PortName = [] { return std::string("/dev/fake"); },
    };
  }
};

struct FakeLan {
  bool active = false;
  bool beat = false;
  int frames = 0;
  DmxImage::Values lastFrame{};

  LanPort port() {
    return {
        .SendFrame =
            [this](const DmxImage::Values& frame) {
              ++frames;
              lastFrame = frame;
            },
        .outputActive = [this] { return active; },
        .takeBeat = [this] { return std::exchange(beat, false); },
    };
  }
};
