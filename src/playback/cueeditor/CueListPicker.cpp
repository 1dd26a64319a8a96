/*
 * Lists the stored cue names in store order and remembers the last row loaded, so the picker
 * reopens there.
 */
#include "playback/cueeditor/CueListPicker.h"

std::vector<std::string> LuCueListPicker::names(const LuSeque& store) {
  std::vector<std::string> names;
  for (const LuCue& cue : store.cues) names.push_back(cue.name);
  return names;
}

std::size_t LuCueListPicker::openingRow(const LuSeque& store) const { return row_ < store.cues.size() ? row_ : 0; }

std::optional<std::size_t> LuCueListPicker::load(std::size_t row, const LuSeque& store) {
  // A row outside the list leaves the remembered row as it was.
  if (row >= store.cues.size()) return std::nullopt;
  row_ = row;
  return row;
}
