#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "output/UsbFrames.h"

struct ModuleFacts {
  int channels = 512;
  std::string versionText;
  std::string serialNumber;
  std::string identity;
};

// What the module does behind each command code; the memory keeps whatever is written to it.
class SerialModule {
 public:
  explicit SerialModule(ModuleFacts facts) : facts_(std::move(facts)) {}

  // A two-universe module takes the second universe only with a DMX frame.
  std::size_t RequestLength(std::uint8_t code) const;
  usb::RxFrame Answer(std::span<const std::uint8_t> request, std::uint8_t beatByte);

 private:
  using Block = std::array<std::uint8_t, usb::kBlockSize>;

  ModuleFacts facts_;
  std::map<std::uint32_t, Block> memory_;
  bool prepared_ = false;
};
