/*
 * Checks the club editor, which edits a patch of fixtures against a type library, page names and
 * stored groups, through a shared Rig of three fixtures. The tests cover the grid rows, the
 * channel map and address switches for the selection, and adding, editing, removing and copying
 * fixtures. Each move, remove or copy of stored channel data reaches the rig through three
 * recorded callbacks, so a test can compare those calls as well as the club and the groups.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "installation/ClubEditor.h"
#include "support/SampleData.h"

namespace {

using Call = std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t>;

// Two six-channel types that differ only in having pan/tilt active.
LuLibrary packAndHead() {
  LuLibrary library;
  library.add(dimmerPack("Pack", 6));
  LuDevice head = dimmerPack("Head", 6);
  head.panTilt.active = true;
  library.add(head);
  return library;
}

LuClub threeFixtures(const LuLibrary& library) {
  LuClub club;
  const auto install = [&](std::size_t type, std::int32_t start, const char* name, std::int32_t page) {
    LuClubDevice fixture = LuClubDevice::ofType(library.at(type));
    fixture.start = start;
    fixture.name = name;
    fixture.page = page;
    club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
  };
  // Start 513 is channel 1 of the second universe, which the grid and switch tests rely on.
  install(0, 1, "Left", 0);
  install(1, 7, "Head", 1);
  install(0, 513, "Right", 0);
  return club;
}

// Types "Pack" (6 channels) and "Head" (6, with pan/tilt); fixtures Pack at 1, Head at 7 and
// Pack at 513 on two pages; groups over them; the channel data edits recorded.
struct Rig {
  // Each edit becomes a tuple; remove has only two arguments and records 0 in the last slot.
  ChannelDataEdits recorder() {
    return {[this](std::int32_t from, std::int32_t to, std::int32_t n) { calls.emplace_back("move", from, to, n); },
            [this](std::int32_t start, std::int32_t n) { calls.emplace_back("remove", start, n, 0); },
            [this](std::int32_t from, std::int32_t to, std::int32_t n) { calls.emplace_back("copy", from, to, n); }};
  }

  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& fixture : club.fixtures) all.push_back(fixture->name);
    return all;
  }

  LuLibrary library = packAndHead();
  LuClub club = threeFixtures(library);
  // Group members are stored by fixture start address, so moving or removing a fixture has to
  // rewrite them.
  LuStoredGroups groups{{{0, "Left", {}, {1}}, {1, "Pair", {}, {1, 513}}, {2, "Head", {}, {7}}}};
  std::vector<std::string> pages{"Stage", "Bar"};
  IconArea area{2, 400, 65};
  LuInstallMemory memory{1, 1, 300};
  std::vector<Call> calls;
  // Declared last because members are initialized in order and the editor is built from the ones
  // above it.
  LuClubEditor editor{{club, library, groups, pages, area, memory, recorder()}};
};

std::vector<std::int32_t> membersOf(const LuStoredGroups& groups, std::size_t index) {
  return groups.groups.at(index).members;
}

}  // namespace

TEST(ClubEditorTest, OpeningRestartsIconLayoutAndRememberedChoices) {
  LuLibrary library;
  LuClub club;
  club.nextIconX = 300;
  club.nextIconY = 200;
  LuStoredGroups groups;
  const std::vector<std::string> pages{"Stage"};
  const IconArea area;
  LuInstallMemory memory{3, 2, 77};
  LuClubEditor editor({club, library, groups, pages, area, memory, {}});
  // Opening resets the icon layout, type row and page, while the start hint keeps its value.
  EXPECT_EQ(club.nextIconX, 0);
  EXPECT_EQ(club.nextIconY, 0);
  EXPECT_EQ(memory.typeRow, 0u);
  EXPECT_EQ(memory.page, 0);
  EXPECT_EQ(memory.startHint, 77) << "the hint outlives the editor";
  EXPECT_FALSE(editor.selected());
  EXPECT_FALSE(editor.newFixtureDialog()) << "an empty library installs nothing";
  EXPECT_FALSE(editor.propertiesDialog());
  EXPECT_FALSE(editor.removeQuestion());
  EXPECT_FALSE(editor.copySelected());
  EXPECT_EQ(editor.refill(), std::vector<ClubGridRow>(1)) << "an empty club shows one empty row";
}

TEST(ClubEditorTest, GridRowsShowThePatch) {
  Rig rig;
  rig.club.at(1)->tiltInvert = true;
  rig.club.at(2)->page = 7;
  const auto rows = rig.editor.refill();
  ASSERT_EQ(rows.size(), 3u);
  using Texts = std::array<std::string, kClubColumns>;
  // Columns are row number, name, universe, start and end within the universe, type, three empty
  // pan/tilt cells and page name; Right at 513 shows universe 1 with addresses 1 to 6.
  EXPECT_EQ(rows[0].texts, (Texts{"1", "Left", "0", "1", "6", "Pack", "", "", "", "Stage"}));
  EXPECT_EQ(rows[1].texts, (Texts{"2", "Head", "0", "7", "12", "Head", "", "", "", "Bar"}));
  EXPECT_EQ(rows[2].texts, (Texts{"3", "Right", "1", "1", "6", "Pack", "", "", "", "Stage"}))
      << "a page that is gone shows as the first";
  EXPECT_FALSE(rows[0].panTilt);
  EXPECT_EQ(rows[1].panTilt, (std::array<bool, 3>{false, true, false}));

  // Only rows whose type has pan/tilt accept flags, and only in the three flag columns.
  rig.editor.setPanTiltFlag(1, kSwapColumn, true);
  rig.editor.setPanTiltFlag(1, kTiltColumn, false);
  rig.editor.setPanTiltFlag(0, kPanColumn, true);
  rig.editor.setPanTiltFlag(1, kNameColumn, true);
  EXPECT_TRUE(rig.club.at(1)->panTiltSwap);
  EXPECT_FALSE(rig.club.at(1)->tiltInvert);
  EXPECT_FALSE(rig.club.at(1)->panInvert);
  EXPECT_FALSE(rig.club.at(0)->panInvert) << "a type without pan/tilt has no boxes";
}

TEST(ClubEditorTest, EveryRefillRebuildsTheBlackoutPairs) {
  Rig rig;
  rig.library.at(0)->blackout.set(2, 9);
  rig.library.at(0)->blackout.active = true;
  EXPECT_TRUE(rig.club.blackout.empty());
  rig.editor.refill();
  // Each pair holds a zero-based channel and a value: channel 2 of Pack becomes 1 for the fixture
  // at start 1 and 513 for the one at 513.
  EXPECT_EQ(rig.club.blackout, (std::vector<BlacOutPair>{{1, 9}, {513, 9}}));
}

TEST(ClubEditorTest, MapsShadeFixturesAlternatelyAndTheSelectedOneApart) {
  Rig rig;
  rig.editor.select(2);
  const ClubMap map = rig.editor.map();
  // Channels are zero-based here: Left covers 0 to 5 and Head 6 to 11, with shades alternating by
  // fixture index, while the selected Right at 512 to 517 is marked apart.
  EXPECT_EQ(map[0], (MapChannel{ChannelShade::First, 0}));
  EXPECT_EQ(map[5], (MapChannel{ChannelShade::First, 0}));
  EXPECT_EQ(map[6], (MapChannel{ChannelShade::Second, 1}));
  EXPECT_EQ(map[11], (MapChannel{ChannelShade::Second, 1}));
  EXPECT_EQ(map[12], MapChannel{});
  EXPECT_EQ(map[511], MapChannel{});
  EXPECT_EQ(map[512], (MapChannel{ChannelShade::Selected, 2}));
  EXPECT_EQ(map[517], (MapChannel{ChannelShade::Selected, 2}));
  EXPECT_EQ(map[518], MapChannel{});
  rig.editor.select(std::nullopt);
  EXPECT_EQ(rig.editor.map()[512].shade, ChannelShade::First);
}

TEST(ClubEditorTest, AddressSwitchesShowTheStartWithinItsUniverse) {
  Rig rig;
  using Switches = std::array<bool, kAddressSwitches>;
  rig.editor.select(2);  // at 513
  // Nine switches show the start within the universe in binary, lowest bit first: 513 gives 1 and
  // 7 gives 111.
  EXPECT_EQ(rig.editor.switches(), (Switches{true, false, false, false, false, false, false, false, false}));
  rig.editor.select(1);  // at 7
  EXPECT_EQ(rig.editor.switches(), (Switches{true, true, true, false, false, false, false, false, false}));
  rig.editor.select(3);
  EXPECT_FALSE(rig.editor.selected());
  EXPECT_EQ(rig.editor.switches(), Switches{});
  // 512 sets none of the nine switches, while 511 sets all of them.
  EXPECT_EQ(addressSwitches(512), Switches{});
  EXPECT_EQ(addressSwitches(511), (Switches{true, true, true, true, true, true, true, true, true}));
}

TEST(ClubEditorTest, AddInstallsFromTheRememberedHintAndSelectsTheLastRow) {
  Rig rig;
  auto dialog = rig.editor.newFixtureDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->typeRow(), 0u);
  // The proposed start 13 is the first address after Left and Head, which fill 1 to 12.
  EXPECT_EQ(dialog->startText(), "13");
  dialog->name = "PAR";
  dialog->setStartText("20");
  const auto templ = dialog->accept();
  ASSERT_TRUE(templ);
  // Three fixtures numbered from 5 land six channels apart from 20, at 20, 26 and 32; the last new
  // row is selected and no channel data is touched.
  EXPECT_EQ(rig.editor.install(*templ, 5, 3), 3);
  EXPECT_EQ(rig.names(), (std::vector<std::string>{"Left", "Head", "Right", "PAR_5", "PAR_6", "PAR_7"}));
  EXPECT_EQ(rig.club.at(3)->start, 20);
  EXPECT_EQ(rig.club.at(5)->start, 32);
  EXPECT_EQ(rig.club.at(3)->iconX, 75);
  EXPECT_EQ(rig.editor.selected(), 5u);
  EXPECT_TRUE(rig.calls.empty());
}

TEST(ClubEditorTest, PropertiesMoveChannelDataAndGroupMembersWithTheStart) {
  Rig rig;
  // Without an explicit select, row 0 (Left) is already selected.
  auto dialog = rig.editor.propertiesDialog();
  ASSERT_TRUE(dialog);
  dialog->name = "Renamed";
  rig.editor.applyProperties(*dialog->accept());
  EXPECT_EQ(rig.club.at(0)->name, "Renamed");
  EXPECT_TRUE(rig.calls.empty()) << "the start did not change";

  rig.editor.select(2);
  auto moving = rig.editor.propertiesDialog();
  // The start text is within the fixture's universe: 4 in universe 1 becomes 516, which overlaps
  // its own old range 513 to 518.
  moving->setStartText("4");
  const auto edited = moving->accept();
  ASSERT_TRUE(edited) << "the fixture's own old range does not block it";
  rig.editor.applyProperties(*edited);
  EXPECT_EQ(rig.club.at(2)->start, 516);
  // The data move and the Pair group both follow the start from 513 to 516, while the Left group
  // is untouched.
  EXPECT_EQ(rig.calls, (std::vector<Call>{{"move", 513, 516, 6}}));
  EXPECT_EQ(membersOf(rig.groups, 0), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(membersOf(rig.groups, 1), (std::vector<std::int32_t>{1, 516}));
}

TEST(ClubEditorTest, RemoveTakesChannelDataAndGroupMembershipsAlong) {
  Rig rig;
  const auto question = rig.editor.removeQuestion();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->sourceText(), "Do you really want to remove device?");
  EXPECT_EQ(question->buttons, ButtonOk | ButtonCancel);
  EXPECT_EQ(question->kind, MessageKind::Confirmation);

  // Removing Left drops its data, empties the Left group so that group is deleted, and renumbers
  // the Head group from index 2 to 1.
  rig.editor.removeSelected();
  EXPECT_EQ(rig.names(), (std::vector<std::string>{"Head", "Right"}));
  EXPECT_EQ(rig.calls, (std::vector<Call>{{"remove", 1, 6, 0}}));
  ASSERT_EQ(rig.groups.groups.size(), 2u) << "the group left empty is gone";
  EXPECT_EQ(membersOf(rig.groups, 0), (std::vector<std::int32_t>{513}));
  EXPECT_EQ(rig.groups.groups[1].index, 1);
  EXPECT_EQ(rig.editor.selected(), 0u);

  // Next Right, the last row, goes and then Head, which takes the Head group with it.
  rig.editor.select(1);
  rig.editor.removeSelected();
  EXPECT_EQ(rig.editor.selected(), 0u) << "the selection stays on the last row";
  rig.editor.removeSelected();
  EXPECT_FALSE(rig.editor.selected());
  EXPECT_TRUE(rig.groups.groups.empty());
}

TEST(ClubEditorTest, CopiesAreNumberedUntilTheGridIsPressed) {
  Rig rig;
  // Moving Head to 100 frees 7 to 12, where the first copy lands.
  rig.club.at(1)->start = 100;
  rig.editor.select(1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(rig.editor.copySelected());
  // Pressing the grid restarts the numbering, so the fourth copy is again Head 1.
  rig.editor.gridPressed();
  EXPECT_TRUE(rig.editor.copySelected());
  EXPECT_EQ(rig.names(), (std::vector<std::string>{"Left", "Head", "Right", "Head 1", "Head 2", "Head 3", "Head 1"}));
  EXPECT_EQ(rig.club.at(3)->start, 7) << "the first free address from 1";
  EXPECT_EQ(rig.club.at(4)->start, 13);
  EXPECT_EQ(rig.club.at(3)->type, rig.club.at(1)->type);
  EXPECT_EQ(rig.calls.front(), (Call{"copy", 100, 7, 6}));
  EXPECT_EQ(rig.calls.size(), 4u);
  EXPECT_EQ(rig.editor.selected(), 1u) << "further copies are of the same fixture";

  rig.editor.select(0);
  EXPECT_EQ(rig.editor.copyCounter(), 1) << "another fixture's copies count from 1";
}

TEST(ClubEditorTest, ACopyThatFindsNoRoomIsNotCounted) {
  Rig rig;
  // With this shutter setting on Pack and with Head and Right moved, a copy of Left in row 0 finds
  // no room; a failed copy neither counts nor calls back.
  rig.library.at(0)->shutter = {true, 300, 0, 0};
  rig.club.at(1)->start = 400;
  rig.club.at(2)->start = 700;
  EXPECT_FALSE(rig.editor.copySelected());
  EXPECT_EQ(rig.editor.copyCounter(), 1);
  EXPECT_EQ(rig.club.count(), 3u);
  EXPECT_TRUE(rig.calls.empty());
}
