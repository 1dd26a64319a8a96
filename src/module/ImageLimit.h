#pragma once

#include <cstdint>

// Why a section of the image could not be written.
enum class ImageLimit : std::uint8_t {
  None,
  TooManySequences,
  TooManyCues,
  TooFewCues,
  // Larger than the module's memory; only "NO MEMORY" is shown.
  DoesNotFit,
};
