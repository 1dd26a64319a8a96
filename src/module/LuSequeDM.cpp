/*
 * Holds the module's cue snapshots and derives its sequence list from them. Every call that
 * changes which cues or panel entries are present ends in RecomputeSequences, which rebuilds a
 * sorted copy of the stored sequences in use. ModuleIndexOf relies on that order. MoveUp and
 * MoveDown only reorder cues, which leaves the set of used numbers unchanged.
 */
#include "module/LuSequeDM.h"

#include <algorithm>
#include <set>
#include <utility>

#include "live/StoreLookup.h"

// The panel entries exist from the start as kPanelEntries zeroed entries, so AddPanel can assign
// them by index.
LuSequeDM::LuSequeDM(const LuSeque& store) : store_(&store), panelEntries_(kPanelEntries) {}

void LuSequeDM::AddCue(const LuCue& cue) {
  cues_.push_back(LuCueDM::Snapshot(cue));
  RecomputeSequences();
}

void LuSequeDM::RemoveAt(std::size_t index) {
  if (index >= cues_.size()) return;
  cues_.erase(cues_.begin() + static_cast<std::ptrdiff_t>(index));
  RecomputeSequences();
}

void LuSequeDM::MoveUp(std::size_t index) {
  // Index 0 has no cue above it.
  if (index == 0 || index >= cues_.size()) return;
  std::swap(cues_[index - 1], cues_[index]);
}

void LuSequeDM::MoveDown(std::size_t index) {
  // The last cue and any index beyond it have nothing below to swap with.
  if (index + 1 >= cues_.size()) return;
  std::swap(cues_[index], cues_[index + 1]);
}

void LuSequeDM::AddPanel(const PanelExport& panel) {
  panelIncluded_ = true;
  for (const std::int32_t id : panel.cueIds)
    if (const LuCue* cue = findStoredCue(*store_, id)) cues_.push_back(LuCueDM::Snapshot(*cue));
  // Only as many entries as both panel lists hold, and at most the button count, are taken; the
  // rest keep their earlier values.
  const std::size_t count = std::min({panel.sequenceIds.size(), panel.musicBits.size(), kPanelButtonEntries});
  for (std::size_t i = 0; i < count; ++i) panelEntries_[i] = {panel.sequenceIds[i], panel.musicBits[i]};
  RecomputeSequences();
}

// The panel's sequences stay in once the panel is included, whatever is added or removed later.
void LuSequeDM::RecomputeSequences() {
  std::set<std::int32_t> numbers;
  for (const LuCueDM& cue : cues_)
    for (const LuSlotDM& slot : cue.slots) numbers.insert(slot.sequenceNumber);
  if (panelIncluded_)
    for (const PanelSequenceDM& entry : panelEntries_) numbers.insert(entry.sequenceNumber);
  // 0 means no sequence, so it never picks a stored one.
  numbers.erase(0);
  sequences_.clear();
  // One pass over the store; of two stored sequences with one number the first counts, as in a look-up.
  for (const auto& stored : store_->sequences)
    if (stored && numbers.erase(stored->number) != 0) sequences_.push_back(*stored);
  std::sort(sequences_.begin(), sequences_.end(),
            [](const LuSequence& a, const LuSequence& b) { return a.number < b.number; });
}

std::int32_t LuSequeDM::ModuleIndexOf(std::int32_t sequenceNumber) const {
  // A binary search over the list sorted by number: with sequences 3, 7 and 12, number 7 gives 1
  // and number 8 gives −1.
  const auto it = std::lower_bound(sequences_.begin(), sequences_.end(), sequenceNumber,
                                   [](const LuSequence& sequence, std::int32_t n) { return sequence.number < n; });
  if (it == sequences_.end() || it->number != sequenceNumber) return -1;
  return static_cast<std::int32_t>(it - sequences_.begin());
}
