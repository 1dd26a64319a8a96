#include "live/FlashMemory.h"

// Gives the one latch table, made on the first call and kept until the process ends.
FlashMemory& processFlashMemory() {
  static FlashMemory memory{};
  return memory;
}
