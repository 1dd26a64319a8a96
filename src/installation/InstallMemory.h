#pragma once

#include <cstddef>
#include <cstdint>

// What the install dialog remembers from one opening to the next while the program runs.
struct LuInstallMemory {
  std::size_t typeRow = 0;     // the library row last installed from
  std::int32_t page = 0;       // the floor page last installed on
  std::int32_t startHint = 1;  // the absolute start address last checked: where installing searches from

  // Each opening of the club editor starts again from the first type on the first page.
  void restartForClubEditor() {
    typeRow = 0;
    page = 0;
  }
};
