#pragma once

#include <cstddef>
#include <cstdint>

#include "library/RecordDescription.h"

// How a scene sets one channel.
struct LuChStatus {
  static constexpr std::int32_t recordVersion = 2;
  // Untagged: value, kind, fine channel.
  static constexpr std::size_t minBytes = 6;

  enum Kind : std::uint8_t { kSingle = 0, kFine = 1, kCoarse = 2 };
  enum PairRole : std::uint8_t { kNoPair = 0, kPan = 1, kTilt = 2 };

  std::uint8_t value = 0;
  std::uint8_t kind = kSingle;
  std::uint8_t pairRole = kNoPair;
  std::int32_t fineChannel = 0;  // of a coarse channel
  std::int32_t partner = 0;      // the tilt channel of a pan/tilt pair

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("value", self.value);
    visit("kind", self.kind);
    visit("fineChannel", self.fineChannel);
    visit("pairRole", self.pairRole, {.since = 2});
    visit("partner", self.partner, {.since = 2});
  }

  bool operator==(const LuChStatus&) const = default;
};
