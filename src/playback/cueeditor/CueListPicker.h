#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "playback/engine/Seque.h"

// The "Available CUEs" picker of the direct access panel. It remembers the row chosen last, so
// it opens there again.
class LuCueListPicker {
 public:
  static std::vector<std::string> names(const LuSeque& store);
  // The row chosen last, or the first when the list has become too short for it.
  std::size_t openingRow(const LuSeque& store) const;
  // "Load" or a double click: the chosen cue's list index, or nothing for a row outside the list.
  std::optional<std::size_t> load(std::size_t row, const LuSeque& store);

 private:
  std::size_t row_ = 0;
};
