#pragma once

#include <cstdint>
#include <span>

#include "ModuleState.h"
#include "output/UsbFrames.h"

// What the module does behind each command code; the memory keeps whatever is written to it.
class SerialModule {
 public:
  explicit SerialModule(ModuleState& state) : state_(state) {}

  // A two-universe module takes the second universe only with a DMX frame.
  std::size_t RequestLength(std::uint8_t code) const;
  usb::RxFrame Answer(std::span<const std::uint8_t> request, std::uint8_t beatByte);

 private:
  bool readBlock(std::uint32_t number, usb::RxFrame& answer) const;
  bool writeBlock(std::uint32_t number, std::span<const std::uint8_t>::iterator data);
  void prepare(std::uint32_t lastUnitStart);

  ModuleState& state_;
  std::uint32_t preparedBlocks_ = 0;
  int busyPolls_ = 0;
};
