#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "output/DmxImage.h"

// What the output tick needs of the USB interface. An empty callback stands for an interface
// that is absent.
struct UsbPort {
  // Fills the transmit frame from the channel values (blackout pairs applied) and returns it.
  std::function<std::span<const std::uint8_t>(const DmxImage::Values&)> LoadFrame;
  // Sends the frame; sets beat when the module's answer reports one.
  std::function<bool(bool& beat)> SendFrame;
  std::function<bool()> Rediscover;
  std::function<void()> ResetPortCount;
  std::function<void()> ClosePort;
  std::function<void()> ReopenPort;
};

// What the output tick needs of the LAN interface.
struct LanPort {
  // Takes the USB transmit frame and sends both universes.
  std::function<void(std::span<const std::uint8_t> frame)> SendDmx;
  std::function<bool()> outputActive;
  // Returns the beat event and clears it.
  std::function<bool()> takeBeat;
};
