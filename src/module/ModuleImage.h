#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/UserMessage.h"
#include "installation/Club.h"
#include "live/PanelFile.h"
#include "module/LuSequeDM.h"


// Everything the image is compiled from.
struct ModuleImageSource {
  const LuSequeDM& selection;
  const LuClub& club;
  const ZoneNames& zoneNames;
  std::string identity;  // as typed in the window, UTF-8
  std::string allZones;  // the translation of "ALL ZONES"
};

// A compiled module memory image: the 8 MiB buffer it was built in and what the transfer and
// the window need from it.
struct ModuleImage {
  std::vector<std::uint8_t> buffer;
  std::size_t end = 0;  // end offset of the last section
  std::int32_t blockCount = 0;
  std::int32_t eraseUnits = 0;
  // Value bytes written as 0 for a channel the scene does not set.
  std::size_t zeroFilledValues = 0;
  // Every limit hit, in the order the sections met them, then "NO MEMORY"; empty when the
  // image may be transferred.
  std::vector<UserMessage> messages;

  bool transferable() const { return messages.empty(); }
  // The block count × 256 bytes that are sent or saved.
  std::span<const std::uint8_t> imageBytes() const;
};

// Leaves the selection as it is.
ModuleImage compileModuleImage(const ModuleImageSource& source);
