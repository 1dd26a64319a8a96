/*
 * Builds the module's numbering of a selection. Cues take their position. Slot and panel sequence
 * numbers are mapped through ModuleIndexOf. Each zone gets a list of sequences. Panel entries fill
 * the zones first, in zone then button order, with their music bits. Then each cue slot adds its
 * sequence to the slot's zone with bits 0, unless the zone already lists it.
 */
#include "module/ModuleRenumbering.h"

#include <algorithm>

namespace {

constexpr std::size_t kZoneButtons = kPanelPages * kZoneRows;

std::vector<LuCueDM> renumberedCues(const LuSequeDM& selection) {
  std::vector<LuCueDM> cues = selection.Cues();
  for (std::size_t position = 0; position < cues.size(); ++position) {
    LuCueDM& cue = cues[position];
    cue.number = static_cast<std::int32_t>(position);
    for (LuSlotDM& slot : cue.slots) slot.sequenceNumber = selection.ModuleIndexOf(slot.sequenceNumber);
    // Slots whose sequence maps to a negative module index are dropped after the mapping.
    std::erase_if(cue.slots, [](const LuSlotDM& slot) { return slot.sequenceNumber < 0; });
  }
  return cues;
}

std::vector<std::int32_t> renumberedPanel(const LuSequeDM& selection) {
  std::vector<std::int32_t> indices;
  for (const PanelSequenceDM& entry : selection.PanelEntries())
    indices.push_back(entry.sequenceNumber == 0 ? -1 : selection.ModuleIndexOf(entry.sequenceNumber));
  return indices;
}

}  // namespace

bool ModuleZoneList::Contains(std::int32_t sequence) const {
  return std::find(sequences.begin(), sequences.end(), sequence) != sequences.end();
}

void ModuleZoneList::Append(std::int32_t sequence, std::int8_t bits) {
  sequences.push_back(sequence);
  musicBits.push_back(bits);
}

RenumberedSelection renumberSelection(const LuSequeDM& selection) {
  RenumberedSelection work{renumberedCues(selection), renumberedPanel(selection), {}};
  if (selection.PanelIncluded())
    for (std::size_t zone = 0; zone < kZones; ++zone)
      for (std::size_t position = 0; position < kZoneButtons; ++position) {
        // Panel entries are laid out zone by zone, kZoneButtons per zone. Entries past the panel
        // list, or without a module sequence, are skipped.
        const std::size_t entry = zone * kZoneButtons + position;
        if (entry >= work.panelIndices.size() || work.panelIndices[entry] < 0) continue;
        work.zones[zone].Append(work.panelIndices[entry],
                                static_cast<std::int8_t>(selection.PanelEntries()[entry].musicBits));
      }
  for (const LuCueDM& cue : work.cues)
    for (const LuSlotDM& slot : cue.slots) {
      // at() throws std::out_of_range if a slot number is not a zone index.
      ModuleZoneList& zone = work.zones.at(slot.slot);
      if (!zone.Contains(slot.sequenceNumber)) zone.Append(slot.sequenceNumber, 0);
    }
  return work;
}
