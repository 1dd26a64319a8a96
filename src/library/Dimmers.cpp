/*
 * Keeps the plain dimmer list within 32 entries and reports the highest channel any entry uses.
 */
#include "library/Dimmers.h"

#include <algorithm>

bool LuDimmers::add(const LuDimm& entry) {
  if (entries.size() >= maxEntries) return false;
  entries.push_back(entry);
  // A new entry always starts active, whatever the copy held.
  entries.back().active = true;
  return true;
}

void LuDimmers::removeAt(std::size_t index) {
  if (index < entries.size()) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
}

std::int32_t LuDimmers::highestChannel() const {
  std::int32_t highest = 0;
  for (const LuDimm& entry : entries) highest = std::max(highest, entry.channel);
  return highest;
}
