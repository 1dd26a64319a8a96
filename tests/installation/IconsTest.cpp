/*
 * Tests LuIcons, which turns club fixtures into icons placed on floor pages and keeps an ordered
 * selection. The state codes seen are 0 in movement mode, 1 unselected, 3 selected with the type
 * of the first selected fixture, and 2 selected with another type. rebuild clears the selection
 * and places icons inside their page. beginDrag, dragBy and endDrag move icons and write positions
 * back to the fixtures only on release.
 */
#include <gtest/gtest.h>

#include "installation/FloorSamples.h"
#include "installation/Icons.h"

namespace {

using Indices = std::vector<std::size_t>;

std::vector<int> statesOf(const LuIcons& icons) {
  std::vector<int> states;
  for (const LuDevIcon& icon : icons.icons) states.push_back(icon.state);
  return states;
}

// Types A, B, A side by side on page 0; a fourth A on page 1.
const FloorClub kRow({{0, 1, 100, 100}, {1, 7, 200, 100}, {0, 13, 300, 100}, {0, 19, 100, 100, 1}});

TEST(IconsTest, ClickingAnIconTwiceLeavesItUnselected) {
  LuIcons icons = kRow.icons();
  icons.click(1, false);
  EXPECT_EQ(icons.selection, Indices{1});
  EXPECT_EQ(icons.icons[1].state, 3);
  icons.click(1, false);
  EXPECT_TRUE(icons.selection.empty());
  EXPECT_EQ(icons.icons[1].state, 1);
  EXPECT_EQ(icons.firstSelected(), nullptr);
}

// A, B, A selected: the first is type A, so the A icons show 3 and B shows 2, while the unselected
// icon on page 1 shows 1. sameTypeSelection keeps indices 0 and 2.
TEST(IconsTest, StatesFollowTheTypeOfTheFirstSelectedFixture) {
  LuIcons icons = kRow.icons();
  for (const std::size_t icon : {0, 1, 2}) icons.click(icon, false);
  EXPECT_EQ(statesOf(icons), (std::vector<int>{3, 2, 3, 1}));
  EXPECT_EQ(icons.sameTypeSelection(), (Indices{0, 2}));
  EXPECT_EQ(icons.firstSelected(), kRow.club.fixtures[0]);

  // Deselecting icon 0 leaves {1, 2}. B becomes first, so icon 1 shows 3 and the A at 2 shows 2.
  icons.click(0, false);  // B is first now
  EXPECT_EQ(statesOf(icons), (std::vector<int>{1, 3, 2, 1}));
  EXPECT_EQ(icons.sameTypeSelection(), Indices{1});
}

// A Ctrl-click does not select. Entering movement mode drops the selection and sets every state to
// 0, clicks then select nothing, and leaving the mode restores state 1.
TEST(IconsTest, CtrlClickAndMovementModeLeaveTheSelectionAlone) {
  LuIcons icons = kRow.icons();
  icons.click(0, true);
  EXPECT_TRUE(icons.selection.empty());

  icons.click(1, false);
  icons.setMovementMode(true);
  EXPECT_TRUE(icons.selection.empty());
  EXPECT_EQ(statesOf(icons), (std::vector<int>{0, 0, 0, 0}));
  icons.click(0, false);
  EXPECT_TRUE(icons.selection.empty());
  icons.setMovementMode(false);
  EXPECT_EQ(statesOf(icons), (std::vector<int>{1, 1, 1, 1}));
}

// An icon is left where stored while left ≤ width − w − 3, otherwise it is put at width − w − 8:
// 717 stays and 718 becomes 712. Tops are kept while ≤ height − h − 26, otherwise set to height −
// h − 28. Pages outside 0..pageCount−1 are reset to 0 on the fixture, but iconX is never changed.
TEST(IconsTest, IconsArePlacedInsideTheirPage) {
  struct Case {
    const char* what;
    int sizeSetting;
    std::int32_t iconX, iconY, page;
    int left, top, pageAfter;
  };
  // Pages of 800 × 600; big icons 80 × 85, small ones 20 × 22.
  const Case cases[] = {
      {"inside", 1, 100, 50, 2, 100, 50, 2},
      {"right edge", 1, 5000, 50, 0, 800 - 80 - 8, 50, 0},
      {"last left kept", 1, 800 - 80 - 3, 50, 0, 800 - 80 - 3, 50, 0},
      {"first left moved", 1, 800 - 80 - 2, 50, 0, 800 - 80 - 8, 50, 0},
      {"bottom edge", 1, 10, 600 - 85 - 25, 0, 10, 600 - 85 - 28, 0},
      {"last top kept", 1, 10, 600 - 85 - 26, 0, 10, 600 - 85 - 26, 0},
      {"small icon", 3, 790, 590, 0, 800 - 20 - 8, 600 - 22 - 28, 0},
      {"page 5 of 3", 1, 10, 10, 5, 10, 10, 0},
      {"page 3 of 3", 1, 10, 10, 3, 10, 10, 0},
      {"negative page", 1, 10, 10, -1, 10, 10, 0},
  };
  for (const Case& c : cases) {
    FloorClub club({{0, 1, c.iconX, c.iconY, c.page}});
    LuIcons icons;
    icons.setPageSize(800, 600);
    icons.rebuild(club.club, c.sizeSetting, 3);
    const LuDevIcon& icon = icons.icons[0];
    EXPECT_EQ(icon.left, c.left) << c.what;
    EXPECT_EQ(icon.top, c.top) << c.what;
    EXPECT_EQ(icon.fixture->page, c.pageAfter) << c.what;
    EXPECT_EQ(icon.fixture->iconX, c.iconX) << c.what << ": the stored place stays";
  }
}

// Size setting 2 gives 40-wide icons. setPageSize re-places existing icons: icon 2 at 300 exceeds
// 250 − 40 − 3, so it moves to 202, while 100 stays.
TEST(IconsTest, RebuildingEmptiesTheSelectionAndFollowsThePageSize) {
  LuIcons icons = kRow.icons();
  icons.click(0, false);
  icons.rebuild(kRow.club, 2, 3);
  EXPECT_TRUE(icons.selection.empty());
  EXPECT_EQ(icons.size().width, 40);
  EXPECT_EQ(icons.icons.size(), 4u);

  icons.setPageSize(250, 600);
  EXPECT_EQ(icons.icons[0].left, 100);
  EXPECT_EQ(icons.icons[2].left, 250 - 40 - 8);
}

// A centre is (left + 40, top + 42) for big icons. It must lie strictly inside the band, so a
// centre at x = 140 on the band's edge is left out. Press and release may be in either order, and
// only icons on the given page count.
TEST(IconsTest, BandSelectsTheCentresStrictlyInsideOnTheShownPage) {
  // Big icons: the centres are at (140, 142), (240, 142), (340, 142) and (140, 142) on page 1.
  struct Case {
    const char* what;
    FloorPoint press, release;
    int page;
    Indices selected;
  };
  const Case cases[] = {
      {"two of three", {130, 130}, {250, 150}, 0, {0, 1}},
      {"dragged up and left", {250, 150}, {130, 130}, 0, {0, 1}},
      {"centre on the edge", {140, 130}, {340, 150}, 0, {1}},
      {"other page", {130, 130}, {250, 150}, 1, {3}},
      {"empty band", {130, 130}, {130, 130}, 0, {}},
  };
  for (const Case& c : cases) {
    LuIcons icons = kRow.icons();
    icons.bandSelect(c.page, c.press, c.release, false);
    EXPECT_EQ(icons.selection, c.selected) << c.what;
  }
}

// Without Ctrl, the band appends icons not yet selected after the existing selection, giving {2,
// 0, 1}. With Ctrl it replaces the selection: centres at 240 and 340 lie past 150, giving {1, 2}.
// Movement mode blocks band selection.
TEST(IconsTest, BandAppendsUnlessCtrlReplaces) {
  LuIcons icons = kRow.icons();
  icons.click(2, false);
  icons.bandSelect(0, {0, 0}, {800, 600}, false);
  EXPECT_EQ(icons.selection, (Indices{2, 0, 1}));
  EXPECT_EQ(statesOf(icons), (std::vector<int>{3, 2, 3, 1}));

  icons.bandSelect(0, {150, 0}, {800, 600}, true);
  EXPECT_EQ(icons.selection, (Indices{1, 2}));

  icons.setMovementMode(true);
  icons.bandSelect(0, {0, 0}, {800, 600}, false);
  EXPECT_TRUE(icons.selection.empty());
}

// Outside movement mode a drag needs Ctrl and a selected icon. dragBy offsets are measured from
// where the drag began: 600 + 150 = 750 would end past 800, so that whole step is refused for all
// icons. The later 100 + 120 = 220 and 600 + 120 = 720 fit.
TEST(IconsTest, CtrlDragMovesTheSelectionOnlyWhenAllStayOnTheirPage) {
  FloorClub club({{0, 1, 100, 100}, {1, 7, 600, 100}, {0, 13, 300, 300}});
  LuIcons icons = club.icons();
  icons.click(0, false);
  icons.click(1, false);
  EXPECT_FALSE(icons.beginDrag(2, true)) << "not selected";
  EXPECT_FALSE(icons.beginDrag(0, false)) << "Ctrl not held";
  ASSERT_TRUE(icons.beginDrag(0, true));

  icons.dragBy({50, 20});
  EXPECT_EQ(icons.icons[0].left, 150);
  EXPECT_EQ(icons.icons[1].left, 650);
  icons.dragBy({150, 20});  // icon 1 would reach 750 + 80 > 800
  EXPECT_EQ(icons.icons[0].left, 150);
  EXPECT_EQ(icons.icons[1].left, 650);
  icons.dragBy({120, -100});  // 720 + 80 fits; the refused step is not lost
  EXPECT_EQ(icons.icons[0].left, 220);
  EXPECT_EQ(icons.icons[1].left, 720);
  EXPECT_EQ(icons.icons[1].top, 0);
  EXPECT_EQ(club.club.fixtures[1]->iconX, 600) << "stored only on release";

  icons.endDrag();
  EXPECT_EQ(club.club.fixtures[0]->iconX, 220);
  EXPECT_EQ(club.club.fixtures[1]->iconX, 720);
  EXPECT_EQ(club.club.fixtures[1]->iconY, 0);
  EXPECT_EQ(club.club.fixtures[2]->iconX, 300);
  EXPECT_FALSE(icons.icons[0].dragging);
  // Icons 0 and 1 now have top 0, so moving the selection up by 1 would leave the page and is
  // refused.
  EXPECT_FALSE(icons.moveSelectedBy(0, -1));
}

// Movement mode drags a single unselected icon without Ctrl and clamps it instead of refusing: 600
// + 500 becomes 720 and 100 − 300 becomes 0. The later offset gives 600 − 50 = 550 and 100 + 20 =
// 120.
TEST(IconsTest, MovementModeDragsOneIconKeptInsideItsPage) {
  FloorClub club({{0, 1, 100, 100}, {1, 7, 600, 100}});
  LuIcons icons = club.icons();
  icons.setMovementMode(true);
  ASSERT_TRUE(icons.beginDrag(1, false));
  icons.dragBy({500, -300});
  EXPECT_EQ(icons.icons[1].left, 800 - 80);
  EXPECT_EQ(icons.icons[1].top, 0);
  EXPECT_EQ(icons.icons[0].left, 100);
  icons.dragBy({-50, 20});
  icons.endDrag();
  EXPECT_EQ(club.club.fixtures[1]->iconX, 550);
  EXPECT_EQ(club.club.fixtures[1]->iconY, 120);
  EXPECT_EQ(club.club.fixtures[0]->iconX, 100);
}

}  // namespace
