/*
 * Builds a sample club over a library with two types. Each Fixture spec picks library row 0 or 1,
 * copies its start, icon position and page onto an LuClubDevice made from that type, and stores it
 * shared in club.fixtures. icons() lays those fixtures out on 800 × 600 pages with size setting 1.
 */
#include "installation/FloorSamples.h"

#include "support/SampleData.h"

FloorClub::FloorClub(const std::vector<Fixture>& fixtures) {
  library.add(dimmerPack("A", 6));
  library.add(dimmerPack("B", 6));
  // The two types get different pictures, so group tests can tell which type a saved picture came
  // from.
  library.at(0)->picture = samplePicture(20, 1);
  library.at(1)->picture = samplePicture(20, 2);
  for (const Fixture& f : fixtures) {
    LuClubDevice fixture = LuClubDevice::ofType(library.at(f.type));
    fixture.start = f.start;
    fixture.iconX = f.iconX;
    fixture.iconY = f.iconY;
    fixture.page = f.page;
    club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
  }
}

LuIcons FloorClub::icons(int pageCount) const {
  LuIcons icons;
  icons.setPageSize(800, 600);
  icons.rebuild(club, 1, pageCount);
  return icons;
}
