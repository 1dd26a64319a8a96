#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "output/DmxImage.h"

// What the module's output link needs of the USB interface. An empty callback stands for an
// interface that is absent.
struct UsbPort {
  // Copies the frame into the transmit frame.
  std::function<void(const DmxImage::Values&)> LoadFrame;
  // Sends the transmit frame; sets beat when the module's answer reports one.
  std::function<bool(bool& beat)> SendFrame;
  std::function<bool()> Rediscover;
  std::function<void()> ResetPortCount;
  std::function<void()> ClosePort;
  std::function<void()> ReopenPort;
  // What the window shows of the link.
  std::function<bool()> Connected;
  std::function<std::string()> PortName;
};

// What the module's output link needs of the LAN interface.
struct LanPort {
  // Sends both universes of the frame.
  std::function<void(const DmxImage::Values&)> SendFrame;
  std::function<bool()> outputActive;
  // Returns the beat event and clears it.
  std::function<bool()> takeBeat;
};
