#pragma once

#include <array>
#include <cstdint>

#include "live/PanelFile.h"
#include "module/ImageLimit.h"
#include "module/ImageWriter.h"
#include "module/ModuleRenumbering.h"

// TooManySequences, and nothing written, when a zone offers more sequences than its 256 bytes hold.
ImageLimit zoneListsLimit(const std::array<ModuleZoneList, kZones>& zones);

// At the position: 256 bytes a zone of sequence indices, each zone ending in 0xFFFF; 4096 bytes
// on, at the same places, the music bits. Returns the offset of the second table.
std::uint32_t writeZoneTables(ImageWriter& out, const std::array<ModuleZoneList, kZones>& zones);
