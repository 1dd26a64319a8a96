#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "live/PanelFile.h"
#include "module/LuSequeDM.h"

// The sequences one zone of the module offers, with the music bits of each.
struct ModuleZoneList {
  std::vector<std::int32_t> sequences;
  std::vector<std::int8_t> musicBits;

  bool Contains(std::int32_t sequence) const;
  void Append(std::int32_t sequence, std::int8_t bits);

  bool operator==(const ModuleZoneList&) const = default;
};

// A working copy of the selection as the image numbers it: sequences by their position among
// the module's sequences, cues by their position in the selection.
struct RenumberedSelection {
  // Slots whose sequence the module does not carry are left out.
  std::vector<LuCueDM> cues;
  // One per panel entry: a module sequence index, or -1.
  std::vector<std::int32_t> panelIndices;
  std::array<ModuleZoneList, kZones> zones;
};

RenumberedSelection renumberSelection(const LuSequeDM& selection);
