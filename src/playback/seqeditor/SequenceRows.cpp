/*
 * Turns the store's sequences into rows numbered from 1 in store order, and maps a picked row back
 * to its index only when that row exists.
 */
#include "playback/seqeditor/SequenceRows.h"

std::vector<SequenceRow> sequenceRows(const LuSeque& store) {
  std::vector<SequenceRow> rows;
  rows.reserve(store.sequences.size());
  for (const auto& sequence : store.sequences) rows.push_back({rows.size() + 1, sequence->name});
  return rows;
}

std::optional<std::size_t> LuSequencePicker::load(std::size_t row) const {
  if (row >= store_.sequences.size()) return std::nullopt;
  return row;
}
