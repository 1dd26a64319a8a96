#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "library/Dimmer.h"

// A fixture's list of plain dimmer channels.
struct LuDimmers {
  static constexpr std::size_t maxEntries = 32;

  std::vector<LuDimm> entries;

  // Appends an active copy while the list holds fewer than 32 entries; false when full.
  bool add(const LuDimm& entry);
  void removeAt(std::size_t index);
  // Every entry counts, active or not.
  std::int32_t highestChannel() const;

  bool operator==(const LuDimmers&) const = default;
};
