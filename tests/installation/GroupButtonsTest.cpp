/*
 * Tests LuGroups, the group button panel that sits between LuStoredGroups (the group list and its
 * file) and LuIcons (the fixture selection). Clicking a button adds its members' icons to the
 * selection or removes them, and the button states follow. Commands that change groups save the
 * file at once. rebuildButtons and setPanelHeight lay the buttons out in columns.
 */
#include <gtest/gtest.h>

#include "common/FileMessages.h"
#include "installation/FloorSamples.h"
#include "installation/GroupButtons.h"
#include "support/TestFiles.h"

namespace {

using Indices = std::vector<std::size_t>;
using Members = std::vector<std::int32_t>;

// Fixtures at 1 (A), 7 (B) and 13 (A); G1 holds 1 and 7, G2 holds 7 and 13.
class GroupButtonsTest : public testing::Test {
 protected:
  // Members are fixture start addresses, not icon indices: G1 {1, 7} maps to icons 0 and 1, and G2
  // {7, 13} maps to icons 1 and 2. The buttons are built before any test clicks them.
  GroupButtonsTest() {
    stored.groups = {{0, "G1", {'B', 'M'}, {1, 7}}, {1, "G2", {}, {7, 13}}};
    groups.setPanelHeight(500);
    groups.rebuildButtons();
  }

  std::vector<int> buttonStates() const {
    std::vector<int> states;
    for (const LuGroup& button : groups.buttons) states.push_back(button.state);
    return states;
  }

  // Reads the file back into a fresh LuStoredGroups, so tests compare what was really written
  // rather than the in-memory list.
  LuStoredGroups reloaded() const {
    LuStoredGroups file;
    file.load(dir / "groups.qv7");
    return file;
  }

  // Members are initialised in declaration order. icons is built from the finished club, and
  // groups binds stored, icons and a path inside the temporary directory.
  TempDir dir;
  FloorClub club{{{0, 1, 100, 100}, {1, 7, 200, 100}, {0, 13, 300, 100}}};
  LuIcons icons = club.icons();
  LuStoredGroups stored;
  LuGroups groups{stored, icons, dir / "groups.qv7"};
};

// Fixture 7 is in both groups but is selected once, giving {0, 1, 2}. Clicking the active G1 again
// removes icons 0 and 1, including 7, which G2 also holds. G2 stays active (3), and icon 2 keeps
// selected state 3.
TEST_F(GroupButtonsTest, MultiAddsEachFixtureOnceAndAnActiveGroupRemovesItsOwn) {
  groups.click(0);
  groups.click(1);
  EXPECT_EQ(icons.selection, (Indices{0, 1, 2}));
  EXPECT_EQ(buttonStates(), (std::vector<int>{3, 3}));

  groups.click(0);
  EXPECT_EQ(icons.selection, Indices{2});
  EXPECT_EQ(buttonStates(), (std::vector<int>{1, 3}));
  EXPECT_EQ(icons.icons[2].state, 3);
  EXPECT_EQ(icons.icons[0].state, 1);
}

// In solo mode a group click replaces the selection: icon 0 and G1's members go, leaving G2's {1,
// 2}. The B fixture at index 1 is now first, so it shows 3, and the A at index 2 shows 2. Clicking
// the active solo group again empties the selection.
TEST_F(GroupButtonsTest, SoloKeepsOnlyTheClickedGroup) {
  groups.solo = true;
  icons.click(0, false);
  groups.click(0);
  groups.click(1);
  EXPECT_EQ(icons.selection, (Indices{1, 2}));
  EXPECT_EQ(buttonStates(), (std::vector<int>{1, 3}));
  EXPECT_EQ(icons.icons[1].state, 3);
  EXPECT_EQ(icons.icons[2].state, 2);

  groups.click(1);
  EXPECT_TRUE(icons.selection.empty());
  EXPECT_EQ(buttonStates(), (std::vector<int>{1, 1}));
}

// Member 500 matches no fixture and 13 is listed twice, yet only icon 2 is selected. Clicking
// button 7, which does not exist, changes nothing.
TEST_F(GroupButtonsTest, MembersWithoutAFixtureSelectNothing) {
  stored.groups.push_back({2, "Gone", {}, {500, 13, 13}});
  groups.rebuildButtons();
  groups.click(2);
  EXPECT_EQ(icons.selection, Indices{2});
  groups.click(7);
  EXPECT_EQ(icons.selection, Indices{2});
}

// With nothing selected, create returns true but adds no group and writes no file. Icons clicked 2
// then 1 become members {13, 7} in click order. The stored picture equals that of type A, the type
// of icon 2. The third button's top is 35 + 2 × 75 = 185.
TEST_F(GroupButtonsTest, CreateTakesTheSelectionInOrderAndSavesAtOnce) {
  EXPECT_TRUE(groups.create("Empty"));
  EXPECT_EQ(stored.groups.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(dir / "groups.qv7"));

  icons.click(2, false);
  icons.click(1, false);
  EXPECT_TRUE(groups.create("Nowa ✓"));
  ASSERT_EQ(stored.groups.size(), 3u);
  EXPECT_EQ(stored.groups[2], (LuGrupaBasic{2, "Nowa ✓", club.library.at(0)->picture, {13, 7}}));
  ASSERT_EQ(groups.buttons.size(), 3u);
  EXPECT_EQ(groups.buttons[2].index, 2);
  EXPECT_EQ(groups.buttons[2].top, 35 + 2 * 75);
  EXPECT_EQ(reloaded().groups, stored.groups);
}

// Each case resets the groups, the buttons and the selection (icon 2 only, start 13), and deletes
// the file, so reloaded() proves this command wrote it. After every command the indices run 0..n-1
// and there is one button per group.
TEST_F(GroupButtonsTest, EveryGroupCommandSavesTheGroupsFile) {
  struct Case {
    const char* what;
    std::function<Status()> command;
    std::vector<std::string> names;
    Members firstMembers;
  };
  const Case cases[] = {
      {"rename", [&] { return groups.rename(1, "Tył"); }, {"G1", "Tył"}, {1, 7}},
      {"remove", [&] { return groups.remove(0); }, {"G2"}, {7, 13}},
      {"move up", [&] { return groups.moveUp(1); }, {"G2", "G1"}, {7, 13}},
      {"move down", [&] { return groups.moveDown(0); }, {"G2", "G1"}, {7, 13}},
      {"save members", [&] { return groups.saveMembers(0); }, {"G1", "G2"}, {13}},
  };
  for (const Case& c : cases) {
    stored.groups = {{0, "G1", {'B', 'M'}, {1, 7}}, {1, "G2", {}, {7, 13}}};
    groups.rebuildButtons();
    icons.clearSelection();
    icons.click(2, false);
    std::filesystem::remove(dir / "groups.qv7");

    EXPECT_TRUE(c.command()) << c.what;
    std::vector<std::string> names;
    for (const LuGrupaBasic& group : stored.groups) names.push_back(group.name);
    EXPECT_EQ(names, c.names) << c.what;
    EXPECT_EQ(stored.groups[0].members, c.firstMembers) << c.what;
    EXPECT_EQ(stored.groups.back().index, static_cast<std::int32_t>(stored.groups.size() - 1)) << c.what;
    EXPECT_EQ(groups.buttons.size(), stored.groups.size()) << c.what;
    EXPECT_EQ(reloaded().groups, stored.groups) << c.what;
  }
  // saveMembers(0) is the last case. It replaced G1's members with {13} and its picture with that
  // of type A, the type of the selected icon 2.
  EXPECT_EQ(stored.groups[0].picture, club.library.at(0)->picture) << "saved members take the picture";
}

TEST_F(GroupButtonsTest, CommandsAtTheEndsOrWithoutASelectionDoNothing) {
  const auto before = stored.groups;
  // Moves at the ends, saving members with an empty selection, and rename or remove of a missing
  // index all return success but change neither the groups nor the file.
  EXPECT_TRUE(groups.moveUp(0));
  EXPECT_TRUE(groups.moveDown(1));
  EXPECT_TRUE(groups.saveMembers(0));
  EXPECT_TRUE(groups.rename(2, "x"));
  EXPECT_TRUE(groups.remove(2));
  EXPECT_EQ(stored.groups, before);
  EXPECT_FALSE(std::filesystem::exists(dir / "groups.qv7"));
}

// The parent directory does not exist, so the save fails and returns cannotSaveFile(path). The
// rename has already been applied in memory.
TEST_F(GroupButtonsTest, AFailedSaveIsReported) {
  const auto file = dir / "missing" / "groups.qv7";
  LuGroups unsaved(stored, icons, file);
  unsaved.rebuildButtons();
  const Status renamed = unsaved.rename(0, "X");
  ASSERT_FALSE(renamed);
  EXPECT_EQ(renamed.error(), cannotSaveFile(file));
  EXPECT_EQ(stored.groups[0].name, "X");
}

// rebuildButtons resets expanded. Buttons go down a column from top 35 with a pitch of 75 and are
// 65 high. A button is placed only if it ends at least 10 above the panel height. Columns are 70
// apart, so two columns give fullWidth 140.
TEST_F(GroupButtonsTest, ButtonsFillColumnsDownThePanel) {
  stored.groups.resize(7);
  groups.setPanelHeight(484);
  groups.expanded = true;
  groups.rebuildButtons();
  EXPECT_FALSE(groups.expanded);
  EXPECT_EQ(groups.columns, 2);
  EXPECT_EQ(groups.fullWidth, 140);

  // The sixth button would end at 475, less than 10 above 484.
  const std::vector<std::pair<int, int>> places{{0, 35}, {0, 110}, {0, 185}, {0, 260}, {0, 335}, {70, 35}, {70, 110}};
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(groups.buttons[i].left, places[i].first) << i;
    EXPECT_EQ(groups.buttons[i].top, places[i].second) << i;
  }
  // At 485 the sixth button ends exactly 10 above the bottom, so it stays in column 0 at 410. The
  // seventh (top 485) moves to left 70.
  groups.setPanelHeight(485);
  EXPECT_EQ(groups.buttons[5].left, 0);
  EXPECT_EQ(groups.buttons[5].top, 410);
  EXPECT_EQ(groups.buttons[6].left, 70);

  // At 110 a second button would end at 175, below the panel, but each column still takes one, so
  // seven columns give 490. At 1000 all fit in one column, whose full width is 65.
  groups.setPanelHeight(110);
  EXPECT_EQ(groups.columns, 7) << "a column always takes one button";
  EXPECT_EQ(groups.fullWidth, 490);
  groups.setPanelHeight(1000);
  EXPECT_EQ(groups.columns, 1);
  EXPECT_EQ(groups.fullWidth, 65);
  EXPECT_EQ(groups.panelWidth(), 65);
}

}  // namespace
