#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "output/UsbFrames.h"

struct ModuleFacts {
  int channels = 512;
  std::string versionText;
  std::string serialNumber;
  std::string identity;
};

using MemoryBlock = std::array<std::uint8_t, usb::kBlockSize>;

// What the module keeps, whichever link changes it: the serial side and the web side share one.
struct ModuleState {
  ModuleFacts facts;
  std::map<std::uint32_t, MemoryBlock> memory;
};
