#pragma once

#include <array>
#include <string>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "common/Expected.h"
#include "library/Stringio.h"
#include "live/LuCueButtons.h"
#include "live/LuSeqButtons.h"
#include "playback/engine/Cue.h"
#include "playback/engine/Seque.h"

inline constexpr const char* kPanelFileTag = "qv7 DAc";
inline constexpr std::int32_t kPanelFileVersion = 1;
inline constexpr std::size_t kZones = kCueSlots;
// The control panel's zone names, saved with the project.
using ZoneNames = std::array<std::string, kZones>;
// The older panel file kept the first ten zones.
inline constexpr std::size_t kOlderZones = 10;

struct PanelFileHeader {
  bool hasHeader = false;
  std::int32_t version = 0;
};

// What the module memory image takes from the panel, in file order.
struct PanelExport {
  std::vector<std::int32_t> cueIds;       // 320
  std::vector<std::int32_t> sequenceIds;  // 1280, 0 where the sequence no longer exists
  std::vector<std::int32_t> musicBits;    // 1280
};

// Every button assignment of the control panel: the content of panel.qv7.
struct PanelButtons {
  LuCueButtons cueButtons;
  std::array<LuSeqButtons, kZones> zones;

  // After the file's tag and version.
  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("cueButtons", self.cueButtons);
    visit("zones", self.zones);
  }

  Bytes toBytes() const;
  // Reads over what the buttons hold: an older file, or one cut short, leaves the buttons it
  // does not cover as they were.
  PanelFileHeader Read(std::span<const std::uint8_t> bytes);
  Status Save(const std::filesystem::path& path) const;
  // A missing file reads nothing.
  void Load(const std::filesystem::path& path);

  PanelExport Export(const LuSeque& store) const;
};
