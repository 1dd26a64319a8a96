#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "playback/cueeditor/CueEditorRow.h"
#include "playback/engine/Cue.h"

// Everything the cue editor window paints, taken at one moment.
struct CueEditorView {
  std::vector<std::string> cueNames;       // the grid, one row per stored cue in store order
  std::size_t selectedIndex = 0;           // grid row of the live cue; the first when it is not stored
  std::vector<std::string> sequenceNames;  // every row's sequence list
  std::string name;
  std::int32_t speed = 0;
  std::int32_t genSpeedBar = 0;
  std::int32_t genAmplitudeBar = 100;
  bool isNew = true;
  std::array<CueRowView, kCueSlots> rows{};

  bool operator==(const CueEditorView&) const = default;
};
