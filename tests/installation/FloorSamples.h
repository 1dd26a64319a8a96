#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "installation/Club.h"
#include "installation/Icons.h"
#include "library/Library.h"

// Fixtures of two types (ids 1 and 2) on floor pages, for the icon and group suites.
struct FloorClub {
  struct Fixture {
    std::size_t type;  // 0 or 1
    std::int32_t start;
    std::int32_t iconX;
    std::int32_t iconY;
    std::int32_t page = 0;
  };

  explicit FloorClub(const std::vector<Fixture>& fixtures);
  // Icons of big size on pages of 800 × 600.
  LuIcons icons(int pageCount = 3) const;

  LuLibrary library;
  LuClub club;
};
