#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playback/engine/Seque.h"

// One row of a list of stored sequences: the 1-based row number and "Name".
struct SequenceRow {
  std::size_t number = 0;
  std::string name;

  bool operator==(const SequenceRow&) const = default;
};

std::vector<SequenceRow> sequenceRows(const LuSeque& store);

// "Available sequences": "Load" or a double click on a row returns its index, "Cancel" nothing.
class LuSequencePicker {
 public:
  explicit LuSequencePicker(const LuSeque& store) : store_(store) {}

  std::vector<SequenceRow> rows() const { return sequenceRows(store_); }
  // Nothing for a row the list does not have, as for "Cancel".
  std::optional<std::size_t> load(std::size_t row) const;

 private:
  const LuSeque& store_;
};
