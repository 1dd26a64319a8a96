/*
 * Finds stored cues and sequences by number. A number of 0 returns null without searching.
 */
#include "live/StoreLookup.h"

#include <algorithm>

const LuCue* findStoredCue(const LuSeque& store, std::int32_t number) {
  if (number == 0) return nullptr;
  // This is a linear scan, so with duplicate numbers the first cue in store order wins.
  const auto it =
      std::find_if(store.cues.begin(), store.cues.end(), [number](const LuCue& cue) { return cue.number == number; });
  return it != store.cues.end() ? &*it : nullptr;
}

std::shared_ptr<LuSequence> findStoredSequence(const LuSeque& store, std::int32_t number) {
  return number == 0 ? nullptr : store.FindSequence(number);
}
