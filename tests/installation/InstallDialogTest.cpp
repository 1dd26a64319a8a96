/*
 * Tests LuInstallDialog, which adds a fixture or edits an installed one over a club and library. A
 * new dialog starts from the type row and page in LuInstallMemory and proposes the first free
 * start. An edit dialog offers only the fixture's own type. addressCheck returns {valid, last
 * channel within the universe, channel count} and writes universe × 512 + start to
 * memory.startHint. accept returns a fixture only when the check passes, and only then remembers
 * the type row and page.
 */
#include <gtest/gtest.h>

#include "installation/InstallDialog.h"
#include "support/SampleData.h"

namespace {

// Types "One" (1 channel), "Ten" (10) and "Six" (6, with pan/tilt); fixtures are added per test.
struct Rig {
  // Library rows 0, 1 and 2 match kOne, kTen and kSix.
  Rig() {
    library.add(dimmerPack("One", 1));
    library.add(dimmerPack("Ten", 10));
    LuDevice six = dimmerPack("Six", 6);
    six.panTilt.active = true;
    library.add(six);
  }

  // Returns a reference to the fixture held by the club's shared pointer, so a test can still
  // adjust the installed fixture.
  LuClubDevice& install(std::size_t type, std::int32_t start, const char* name = "") {
    LuClubDevice fixture = LuClubDevice::ofType(library.at(type));
    fixture.start = start;
    fixture.name = name;
    club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
    return *club.fixtures.back();
  }

  // memory is passed to the dialog, whose checks and accepts then show up in rig.memory.
  LuInstallDialog newFixture(std::size_t pageCount = 2) { return {club, library, pageCount, memory}; }
  LuInstallDialog edit(std::size_t index) { return {club, library, 2, *club.at(index), memory}; }

  LuLibrary library;
  LuClub club;
  LuInstallMemory memory;
};

constexpr std::size_t kOne = 0, kTen = 1, kSix = 2;

}  // namespace

// Ten at 1 occupies 1..10, so Six is proposed at 11 and ends at 16. After the type switch, One is
// proposed again at 11, the first free address for it too.
TEST(InstallDialogTest, ANewFixtureStartsFromTheRememberedTypeAndPageAtTheFirstFreeAddress) {
  Rig rig;
  rig.install(kTen, 1);
  rig.memory = {kSix, 1, 300};
  LuInstallDialog dialog = rig.newFixture();
  EXPECT_TRUE(dialog.isNew());
  EXPECT_EQ(dialog.types().size(), 3u);
  EXPECT_EQ(dialog.typeRow(), kSix);
  EXPECT_EQ(dialog.page, 1);
  EXPECT_EQ(dialog.name, "");
  EXPECT_EQ(dialog.count, 1);
  EXPECT_EQ(dialog.startIndex, 1);
  EXPECT_EQ(dialog.universe(), 0);
  EXPECT_EQ(dialog.startText(), "11");
  EXPECT_EQ(dialog.addressCheck(), (InstallAddressCheck{true, 16, 6}));
  EXPECT_EQ(rig.memory.startHint, 11) << "every check remembers the address as the hint";

  dialog.selectType(kOne);
  EXPECT_EQ(dialog.startText(), "11");
  EXPECT_EQ(dialog.addressCheck(), (InstallAddressCheck{true, 11, 1}));

  // Row 7 and page 4 do not exist with three types and two pages.
  rig.memory = {7, 4, 1};
  LuInstallDialog stale = rig.newFixture(2);
  EXPECT_EQ(stale.typeRow(), 0u) << "a remembered row or page that is gone falls back to the first";
  EXPECT_EQ(stale.page, 0);
}

// This type fits no address, so the start shows "0", the check is the default invalid one, and
// accept refuses.
TEST(InstallDialogTest, ATypeThatFitsNowhereIsProposedAddressZeroInRed) {
  Rig rig;
  LuDevice huge;
  huge.shutter = {true, 513, 0, 0};
  rig.library.add(huge);
  LuInstallDialog dialog = rig.newFixture();
  dialog.selectType(3);
  EXPECT_EQ(dialog.universe(), 0);
  EXPECT_EQ(dialog.startText(), "0");
  EXPECT_EQ(dialog.addressCheck(), InstallAddressCheck{});
  EXPECT_FALSE(dialog.accept());
}

// The hint is universe × 512 + start, and unparsed text counts as 0 (universe 1 with "x1" gives
// 512). Ten at 503 ends exactly at 512, while 505 would cross into the next universe. The Six at
// 20 occupies 20..25, so Ten at 11 and One at 25 collide with it, but Ten at 10 (ending at 19) and
// One at 26 fit. A start of 0 or above 512 is invalid.
TEST(InstallDialogTest, AddressCheck) {
  Rig rig;
  rig.install(kSix, 20);
  struct Case {
    std::size_t type;
    int universe;
    const char* start;
    InstallAddressCheck shown;
    std::int32_t hint;
  };
  const Case cases[] = {
      {kOne, 1, "1", {true, 1, 1}, 513},
      {kOne, 1, "512", {true, 512, 1}, 1024},
      {kTen, 0, "505", {}, 505},  // would cross into the second universe
      {kTen, 0, "503", {true, 512, 10}, 503},
      {kTen, 1, "503", {true, 512, 10}, 1015},
      {kTen, 1, "504", {}, 1016},  // beyond channel 1024
      {kTen, 0, "11", {}, 11},     // runs into the fixture at 20
      {kTen, 0, "10", {true, 19, 10}, 10},
      {kOne, 0, "25", {}, 25},
      {kOne, 0, "26", {true, 26, 1}, 26},
      {kOne, 0, "513", {}, 513},
      {kOne, 0, "999", {}, 999},
      {kOne, 1, "0", {}, 512},  // not the last channel of universe 0
      {kOne, 0, "0", {}, 0},
      {kOne, 0, "", {}, 0},
      {kOne, 1, "x1", {}, 512},
  };
  for (const Case& c : cases) {
    LuInstallDialog dialog = rig.newFixture();
    dialog.selectType(c.type);
    dialog.setUniverse(c.universe);
    dialog.setStartText(c.start);
    EXPECT_EQ(dialog.addressCheck(), c.shown) << c.type << " " << c.universe << " " << c.start;
    EXPECT_EQ(rig.memory.startHint, c.hint) << c.universe << " " << c.start;
    EXPECT_EQ(dialog.accept().has_value(), c.shown.valid) << c.universe << " " << c.start;
  }
}

// Universe 1 with start 7 gives 512 + 7 = 519.
TEST(InstallDialogTest, OkBuildsTheFixtureAndRemembersTypeAndPage) {
  Rig rig;
  LuInstallDialog dialog = rig.newFixture();
  dialog.selectType(kSix);
  dialog.name = "Spot";
  dialog.page = 1;
  dialog.setUniverse(1);
  dialog.setStartText("7");
  const auto built = dialog.accept();
  ASSERT_TRUE(built);
  EXPECT_EQ(built->type, rig.library.at(kSix));
  EXPECT_EQ(built->typeId, rig.library.at(kSix)->id);
  EXPECT_EQ(built->name, "Spot");
  EXPECT_EQ(built->start, 519);
  EXPECT_EQ(built->page, 1);
  EXPECT_FALSE(built->panInvert);
  EXPECT_EQ(rig.memory.typeRow, kSix);
  EXPECT_EQ(rig.memory.page, 1);
  EXPECT_EQ(rig.memory.startHint, 519);

  // One at 600 is universe 1, channel 88, so a Six there overlaps and accept refuses without
  // touching memory.
  rig.install(kOne, 600);
  LuInstallDialog refused = rig.newFixture();
  refused.page = 0;
  refused.setUniverse(1);
  refused.setStartText("88");
  EXPECT_FALSE(refused.accept());
  EXPECT_EQ(rig.memory.typeRow, kSix) << "nothing is remembered from a refused OK";
  EXPECT_EQ(rig.memory.page, 1);
}

// An edited fixture does not block itself: Six at 1..6 may move to 4..9. The One at 12 blocks a
// start of 7 (7..12). The dialog's type list has one row, so row 0 means Six, and memory stores
// library row kSix. panInvert and the icon position carry over to the built fixture.
TEST(InstallDialogTest, AnInstalledFixtureMayMoveAcrossItsOwnRange) {
  Rig rig;
  LuClubDevice& spot = rig.install(kSix, 1, "Spot");
  spot.panInvert = true;
  spot.iconX = 40;
  spot.iconY = 50;
  spot.page = 1;
  rig.install(kOne, 12);
  LuInstallDialog dialog = rig.edit(0);
  EXPECT_FALSE(dialog.isNew());
  EXPECT_EQ(dialog.editedName(), "Spot");
  EXPECT_EQ(dialog.name, "Spot");
  ASSERT_EQ(dialog.types().size(), 1u);
  EXPECT_EQ(dialog.types()[0], rig.library.at(kSix));
  EXPECT_EQ(dialog.universe(), 0);
  EXPECT_EQ(dialog.startText(), "1");
  EXPECT_EQ(dialog.page, 1);
  EXPECT_EQ(dialog.addressCheck(), (InstallAddressCheck{true, 6, 6}));

  dialog.setStartText("4");
  EXPECT_EQ(dialog.addressCheck(), (InstallAddressCheck{true, 9, 6}));
  dialog.selectType(0);
  EXPECT_EQ(dialog.startText(), "4") << "the only row does not propose another address";
  dialog.name = "Spot L";
  const auto built = dialog.accept();
  ASSERT_TRUE(built);
  EXPECT_EQ(built->start, 4);
  EXPECT_EQ(built->name, "Spot L");
  EXPECT_TRUE(built->panInvert);
  EXPECT_EQ(built->iconX, 40);
  EXPECT_EQ(built->iconY, 50);
  EXPECT_EQ(rig.memory.typeRow, kSix) << "the library row of the fixture's type";

  dialog.setStartText("7");
  EXPECT_FALSE(dialog.addressCheck().valid) << "the fixture at 12";
  EXPECT_FALSE(dialog.accept());
}

// With no types, typeRow is empty, type() is null and the start shows "0". accept fails even after
// a start is typed.
TEST(InstallDialogTest, AnEmptyLibraryBuildsNothing) {
  LuLibrary library;
  LuClub club;
  LuInstallMemory memory;
  LuInstallDialog dialog(club, library, 1, memory);
  EXPECT_FALSE(dialog.typeRow());
  EXPECT_EQ(dialog.type(), nullptr);
  EXPECT_EQ(dialog.startText(), "0");
  dialog.setStartText("1");
  EXPECT_FALSE(dialog.accept());
}
