#pragma once

#include <array>
#include <cstdint>

#include "live/PanelFile.h"

using ZoneCounts = std::array<std::int32_t, kZones>;
using ZoneWidths = std::array<std::int32_t, kZones>;

inline constexpr std::size_t kAlwaysShownZones = 10;
inline constexpr std::int32_t kShrunkZonePercent = 2;

// Percent of the panel's width for each zone column: zones past the tenth shrink while none of
// their buttons names a sequence, and the others share what is left.
ZoneWidths zoneColumnWidths(const ZoneCounts& assignedCounts);
