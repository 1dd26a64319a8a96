/*
 * Groups four user-named optic dimmers; fields walks them in a fixed order with their names, and
 * highestChannel takes the largest.
 */
#pragma once

#include <cstdint>

#include "library/Dimmer.h"

// Four optic channels, each named by the user.
struct LuOptic {
  LuDimmer optic1;
  LuDimmer optic2;
  LuDimmer optic3;
  LuDimmer optic4;

  std::int32_t highestChannel() const;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("optic1", self.optic1);
    visit("optic2", self.optic2);
    visit("optic3", self.optic3);
    visit("optic4", self.optic4);
  }

  bool operator==(const LuOptic&) const = default;
};
