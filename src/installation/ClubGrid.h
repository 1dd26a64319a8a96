#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "installation/Club.h"

// The columns of the club editor's fixture grid.
enum ClubColumn : int {
  kNumberColumn,
  kNameColumn,
  kUniverseColumn,
  kStartColumn,
  kEndColumn,
  kDeviceColumn,
  kPanColumn,
  kTiltColumn,
  kSwapColumn,
  kPageColumn,
  kClubColumns
};

constexpr bool isPanTiltColumn(int column) { return column >= kPanColumn && column <= kSwapColumn; }

// One row of the fixture grid as shown.
struct ClubGridRow {
  std::array<std::string, kClubColumns> texts;  // empty in the pan/tilt columns
  // The pan/tilt check boxes, in column order; none unless the type's pan/tilt is active.
  std::optional<std::array<bool, 3>> panTilt;

  bool operator==(const ClubGridRow&) const = default;
};

// One row per installed fixture in club order; an empty club shows one empty row.
std::vector<ClubGridRow> clubGridRows(const LuClub& club, const std::vector<std::string>& pageCaptions);
// Whether the fixture's type has pan/tilt boxes to show.
bool hasPanTiltBoxes(const LuClubDevice& fixture);
// The flag a pan/tilt column shows.
bool& panTiltFlag(LuClubDevice& fixture, int column);
