/*
 * Computes the share of the panel's width for each zone column from how many buttons of each zone
 * name a sequence.
 */
#include "live/ZoneWidths.h"

namespace {

bool shrunk(const ZoneCounts& counts, std::size_t zone) { return zone >= kAlwaysShownZones && counts[zone] == 0; }

}  // namespace

ZoneWidths zoneColumnWidths(const ZoneCounts& assignedCounts) {
  std::int32_t shrunkCount = 0;
  for (std::size_t zone = 0; zone < kZones; ++zone)
    if (shrunk(assignedCounts, zone)) ++shrunkCount;
  const std::int32_t shown = static_cast<std::int32_t>(kZones) - shrunkCount;
  // Example with 16 zones, six of them empty past the tenth: (100 - 2*6) / 10 = 8. Integer
  // division drops the remainder, so the widths can add up to less than 100.
  const std::int32_t shownWidth = (100 - kShrunkZonePercent * shrunkCount) / shown;
  ZoneWidths widths;
  for (std::size_t zone = 0; zone < kZones; ++zone)
    widths[zone] = shrunk(assignedCounts, zone) ? kShrunkZonePercent : shownWidth;
  return widths;
}
