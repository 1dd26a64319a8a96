/*
 * Turns the club into the editor grid's rows: one text per column, with the page shown by its
 * caption. Only types whose pan/tilt is active get the three pan/tilt flags.
 */
#include "installation/ClubGrid.h"

namespace {

// A page beyond the project's pages is shown on the first one, as the floor area does.
std::string pageCaption(std::int32_t page, const std::vector<std::string>& captions) {
  // With no captions at all, the page text is empty.
  if (captions.empty()) return {};
  return page >= 0 && static_cast<std::size_t>(page) < captions.size() ? captions[static_cast<std::size_t>(page)]
                                                                       : captions.front();
}

}  // namespace

bool hasPanTiltBoxes(const LuClubDevice& fixture) { return LuClub::typeOf(fixture).panTilt.active; }

bool& panTiltFlag(LuClubDevice& fixture, int column) {
  // Any column other than tilt or swap gives the pan flag, so callers check isPanTiltColumn first.
  if (column == kTiltColumn) return fixture.tiltInvert;
  if (column == kSwapColumn) return fixture.panTiltSwap;
  return fixture.panInvert;
}

std::vector<ClubGridRow> clubGridRows(const LuClub& club, const std::vector<std::string>& pageCaptions) {
  std::vector<ClubGridRow> rows;
  for (std::size_t i = 0; i < club.count(); ++i) {
    const LuClubDevice& fixture = *club.at(i);
    ClubGridRow row;
    row.texts[kNumberColumn] = std::to_string(i + 1);
    row.texts[kNameColumn] = fixture.name;
    // Universe counts from 0 and start counts within it. Start 515 with 4 channels shows universe
    // 1, start 3, end 6.
    row.texts[kUniverseColumn] = std::to_string(fixture.universe());
    row.texts[kStartColumn] = std::to_string(fixture.startInUniverse());
    row.texts[kEndColumn] = std::to_string(fixture.endInUniverse());
    row.texts[kDeviceColumn] = LuClub::typeOf(fixture).name;
    row.texts[kPageColumn] = pageCaption(fixture.page, pageCaptions);
    if (hasPanTiltBoxes(fixture)) row.panTilt = {{fixture.panInvert, fixture.tiltInvert, fixture.panTiltSwap}};
    rows.push_back(std::move(row));
  }
  if (rows.empty()) rows.emplace_back();
  return rows;
}
