/*
 * Checks the club's own rules without the editor. These are free-address search and range checks
 * that keep each fixture inside one 512-channel universe of the 1024 channels, per-universe
 * addresses, channel usage, batch adding with icon layout, blackout pairs, edits by index, and the
 * club file in its current and legacy forms. The helper install adds fixtures directly, without
 * the free-range checks, so tests can build overlaps and fixtures that run past channel 1024.
 */
#include <gtest/gtest.h>

#include "common/FileBytes.h"
#include "installation/Club.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

// A dimmer pack with the given channel count, plus a type id for the tests that match by id.
std::shared_ptr<LuDevice> typeWith(int channels, std::int32_t id = 1) {
  auto type = std::make_shared<LuDevice>(dimmerPack("Dim", channels));
  type->id = id;
  return type;
}

void install(LuClub& club, const std::shared_ptr<LuDevice>& type, std::int32_t start, const char* name = "") {
  LuClubDevice fixture = LuClubDevice::ofType(type);
  fixture.start = start;
  fixture.name = name;
  club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
}

TEST(ClubTest, FreeAddressSearchKeepsFixturesInsideOneUniverse) {
  LuClub club;
  const auto ten = typeWith(10);
  // Addresses are 1-based, and 0 means no room. A 10-channel fixture hinted at 505 would end at
  // 514 across the universe edge, so it moves to 513; hinted at 1016 it would end at 1025, past
  // 1024.
  EXPECT_EQ(club.findFreeAddress(*ten, 1), 1);
  EXPECT_EQ(club.findFreeAddress(*ten, 505), 513);
  EXPECT_EQ(club.findFreeAddress(*ten, 0), 1);
  EXPECT_EQ(club.findFreeAddress(*ten, 1016), 0) << "no room before channel 1024";
  EXPECT_EQ(club.findFreeAddress(*ten, 1015), 1015);
  // Low hints search from 1, and a channel count near INT32_MAX finds no room.
  EXPECT_EQ(club.findFreeAddress(*ten, INT32_MIN), 1) << "a nonsense hint searches from the start";
  LuDevice huge;
  huge.shutter = {true, INT32_MAX, 0, 0};
  EXPECT_EQ(club.findFreeAddress(huge, 1), 0);

  const auto six = typeWith(6);
  install(club, six, 1);
  install(club, six, 7);
  EXPECT_EQ(club.findFreeAddress(*typeWith(4), 1), 13);
}

TEST(ClubTest, RangeRules) {
  LuClub club;
  const auto six = typeWith(6);
  install(club, six, 1);
  install(club, six, 7);
  struct Case {
    bool isNew;
    std::int32_t oldStart, newStart, n;
    bool free;
  };
  // Each case is isNew, oldStart, newStart, channel count and the expected result, checked against
  // fixtures at 1 to 6 and 7 to 12. Moving the fixture at 7 to 9 ignores its own range, 510 to 513
  // crosses into the second universe, 1024 to 1025 runs past the end, start 0 is refused, zero
  // channels is free, and moving the fixture at 1 to 2 still hits the one at 7.
  const Case cases[] = {
      {true, 0, 5, 4, false},
      {false, 7, 9, 6, true},
      {true, 0, 13, 6, true},
      {true, 0, 510, 3, true},
      {true, 0, 510, 4, false},
      {true, 0, 1024, 1, true},
      {true, 0, 1024, 2, false},
      {true, 0, 0, 1, false},
      {true, 0, 3, 0, true},
      {false, 1, 2, 6, false},
      {true, 0, 2000000000, 5, false},
      {true, 0, 1, INT32_MAX, false},
      {false, INT32_MIN, INT32_MIN, INT32_MAX, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(club.isRangeFree(c.isNew, c.oldStart, c.newStart, c.n), c.free)
        << c.isNew << " " << c.oldStart << " " << c.newStart << " " << c.n;
}

TEST(ClubTest, AddressesAreShownPerUniverse) {
  LuClubDevice second = LuClubDevice::ofType(typeWith(3));
  second.start = 513;
  // 513 is the first channel of universe 1, and 512 is the last of universe 0.
  EXPECT_EQ(second.universe(), 1);
  EXPECT_EQ(second.startInUniverse(), 1);
  EXPECT_EQ(second.endInUniverse(), 3);
  LuClubDevice first = second;
  first.start = 512;
  EXPECT_EQ(first.universe(), 0);
  EXPECT_EQ(first.startInUniverse(), 512);
}

TEST(ClubTest, UsageCountsEveryOccupiedChannelOnce) {
  LuClub club;
  install(club, typeWith(4), 1022);  // a damaged file may patch past the end
  install(club, typeWith(2), 2);
  install(club, typeWith(2), 3);
  const LuClub::Usage usage = club.usage();
  // Indexes are zero-based, and each value counts the fixtures on that channel: index 2 is channel
  // 3, shared by the fixtures at 2 and 3, and the fixture at 1022 counts only up to index 1023.
  EXPECT_EQ(usage[0], 0);
  EXPECT_EQ(usage[1], 1);
  EXPECT_EQ(usage[2], 2);
  EXPECT_EQ(usage[1021], 1);
  EXPECT_EQ(usage[1023], 1);
}

TEST(ClubTest, AddFixturesNamesAndLaysOutTheIcons) {
  LuClub club;
  LuClubDevice par = LuClubDevice::ofType(typeWith(3));
  par.name = "PAR";
  par.page = 2;
  club.nextIconY = 30;
  const IconArea area{2, 300, 65};  // medium icons: 40 x 45, gap 5
  // Three fixtures numbered from 5 get the template name plus a suffix, starts 3 apart from 1, and
  // icons 45 apart from x 75 on the row at nextIconY.
  EXPECT_EQ(club.addFixtures(par, 5, 3, 1, area), 3);
  ASSERT_EQ(club.count(), 3u);
  const auto shown = [&](std::size_t i) {
    const auto f = club.at(i);
    return std::tuple(f->name, f->start, f->iconX, f->iconY, f->page);
  };
  EXPECT_EQ(shown(0), std::tuple("PAR_5", 1, 75, 30, 2));
  EXPECT_EQ(shown(1), std::tuple("PAR_6", 4, 120, 30, 2));
  EXPECT_EQ(shown(2), std::tuple("PAR_7", 7, 165, 30, 2));
  EXPECT_EQ(club.nextIconX, 210);

  EXPECT_EQ(club.addFixtures(par, 1, 2, 1, area), 2);
  EXPECT_EQ(shown(3), std::tuple("PAR_1", 10, 75, 30, 2)) << "each call starts at the group panel";
  EXPECT_EQ(shown(4), std::tuple("PAR_2", 13, 120, 30, 2));
  // The fourth icon of this call lands at 210, after which the row wraps to x 70 and y 85.
  EXPECT_EQ(club.addFixtures(par, 1, 4, 1, area), 4);
  EXPECT_EQ(shown(8), std::tuple("PAR_4", 25, 210, 30, 2));
  EXPECT_EQ(club.nextIconX, 70) << "the row wraps: group panel width + gap";
  EXPECT_EQ(club.nextIconY, 85);

  EXPECT_EQ(club.addFixtures(par, 1, 1, 1, area), 1);
  EXPECT_EQ(shown(9), std::tuple("PAR", 28, 75, 85, 2)) << "a single fixture keeps the template's name";
}

TEST(ClubTest, AddFixturesStopsSilentlyWhenTheSpaceIsFull) {
  LuClub club;
  auto type = std::make_shared<LuDevice>();
  type->shutter = {true, 500, 0, 0};
  LuClubDevice big = LuClubDevice::ofType(type);
  // One fixture fits per universe, at 1 and 513; the rest are dropped, and the count says how many
  // were added.
  EXPECT_EQ(club.addFixtures(big, 1, 5, 1, {}), 2);
  EXPECT_EQ(club.at(1)->start, 513);
}

TEST(ClubTest, BlackoutPairsComeFromActiveBlackoutLists) {
  LuClub club;
  auto type = typeWith(4);
  type->blackout.set(1, 0);
  type->blackout.set(3, 255);
  install(club, type, 100);
  club.rebuildBlackout();
  EXPECT_TRUE(club.blackout.empty()) << "the list is not active";
  type->blackout.active = true;
  install(club, type, 1023);  // past the end: only channel 1 of it exists
  club.rebuildBlackout();
  // Channels 1 and 3 of the fixture at 100 give zero-based 99 and 101; for the fixture at 1023
  // only channel 1 exists, giving 1022.
  EXPECT_EQ(club.blackout, (std::vector<BlacOutPair>{{99, 0}, {101, 255}, {1022, 0}}));
}

TEST(ClubTest, EditsByIndex) {
  LuClub club;
  const auto a = typeWith(2, 1);
  const auto b = typeWith(2, 2);
  install(club, a, 9, "x");
  install(club, b, 3, "y");
  install(club, a, 5, "z");
  EXPECT_EQ(club.countOfTypeId(1), 2u);
  EXPECT_EQ(club.countOfTypeId(3), 0u);
  club.sortByStart();
  EXPECT_EQ(club.at(0)->name, "y");
  EXPECT_EQ(club.at(2)->name, "x");

  const auto shared = club.at(0);
  LuClubDevice edited = *shared;
  edited.start = 20;
  club.replaceAt(0, edited);
  EXPECT_EQ(shared->start, 20) << "holders of the fixture see the edit";
  club.removeAt(1);
  // An index past the end is ignored, and at() past the end returns an empty pointer.
  club.removeAt(9);
  EXPECT_EQ(club.count(), 2u);
  EXPECT_FALSE(club.at(2));
  EXPECT_EQ(LuClub::typeOf(LuClubDevice{}).channelCount(), 0);
}

TEST(ClubTest, ClubFileHasItsGoldenBytes) {
  LuClub club;
  install(club, typeWith(2, 7), 513, "Ściana");
  club.fixtures[0]->tiltInvert = true;
  club.fixtures[0]->iconX = -4;
  club.fixtures[0]->page = 3;
  // After the tag come two 1s, then type id 7, start 513, the name as 16-bit text, three flags
  // with tiltInvert second, icon x -4 as a signed value, icon y and page.
  EXPECT_EQ(club.toBytes(), GoldenBytes()
                                .tag("qv7 clb")
                                .i32(1)
                                .i32(1)
                                .i32(7)
                                .i32(513)
                                .str16(u"Ściana")
                                .flag(false)
                                .flag(true)
                                .flag(false)
                                .i32(-4)
                                .i32(0)
                                .i32(3)
                                .bytes());
}

TEST(ClubTest, LoadMatchesFixturesWithTheLibraryAndDropsUnknownTypes) {
  TempDir dir;
  const LuLibrary library = sampleLibrary();
  const LuClub sample = sampleClub(library);
  auto stray = std::make_shared<LuClubDevice>(*sample.at(1));
  // Type id 42 is not in the library, so load drops this fixture and the four saved fixtures come
  // back as three.
  stray->typeId = 42;
  LuClub club;
  club.fixtures = {sample.at(0), stray, sample.at(1), sample.at(2)};
  ASSERT_TRUE(club.save(dir / "club.qv7"));

  LuClub loaded;
  loaded.load(dir / "club.qv7", library.devices);
  ASSERT_EQ(loaded.count(), 3u);
  EXPECT_EQ(loaded.at(0)->name, "Spot lewy");
  EXPECT_EQ(loaded.at(0)->type, library.at(0)) << "the type object is shared with the library";
  EXPECT_EQ(loaded.at(1)->start, 101);
  EXPECT_EQ(loaded.at(2)->name, "Spot 2 ✓");
  EXPECT_TRUE(loaded.at(0)->panInvert);
  EXPECT_EQ(loaded.at(2)->page, 1);

  // Loading a missing file leaves the club empty rather than keeping the fixtures loaded before.
  loaded.load(dir / "missing.qv7", library.devices);
  EXPECT_EQ(loaded.count(), 0u);
}

TEST(ClubTest, LegacyClubFileHasNoVersionAnd8BitNames) {
  const Bytes legacy = GoldenBytes()
                           .i32(1)
                           .i32(1)
                           .i32(17)
                           .str8({'L', 'e', 'w', 'y', ' ', 0xA3, 0xF3, 'd', 0x9F})
                           .flag(true)
                           .flag(false)
                           .flag(true)
                           .i32(10)
                           .i32(20)
                           .i32(0)
                           .bytes();
  // Legacy bytes have no tag and read as version 0; the 8-bit name bytes are expected to come back
  // as the text in the assertion.
  const ClubFile file = ClubFile::read(legacy);
  EXPECT_FALSE(file.hasHeader);
  EXPECT_EQ(file.version, 0);
  ASSERT_EQ(file.fixtures.size(), 1u);
  EXPECT_EQ(file.fixtures[0].name, "Lewy Łódź");
  EXPECT_EQ(file.fixtures[0].start, 17);
  EXPECT_TRUE(file.fixtures[0].panTiltSwap);
  EXPECT_EQ(file.fixtures[0].iconY, 20);
}

}  // namespace
