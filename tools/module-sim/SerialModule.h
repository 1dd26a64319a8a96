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
  ModuleState& state_;
  bool prepared_ = false;
};
