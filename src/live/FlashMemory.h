#pragma once

#include <array>
#include <cstdint>

#include "playback/engine/Cue.h"

// The button a zone returns to when a flash button is let go.
struct FlashLatch {
  std::int32_t row = -1;
  std::int32_t page = -1;

  bool Empty() const { return row < 0 || page < 0; }
  bool operator==(const FlashLatch&) const = default;
};

using FlashMemory = std::array<FlashLatch, kCueSlots>;

// One for the whole run, so a latched button outlives the panel window.
FlashMemory& processFlashMemory();
