/*
 * Tests LuFloorPages, which edits a caller-owned caption vector and the club's fixture page
 * numbers together. add appends a "New page N" caption up to a limit of ten pages. remove deletes
 * a page and moves fixtures on later pages down by one. fixturesOn counts the fixtures on a page.
 */
#include <gtest/gtest.h>

#include "installation/FloorPages.h"
#include "installation/FloorSamples.h"

namespace {

using Captions = std::vector<std::string>;

// The run starts with one caption, so nine adds succeed and the tenth is refused. Each added
// caption is "New page " (9 characters) followed by a number one above the one before.
TEST(FloorPagesTest, TenPagesAtMostEachNumberedByTheRun) {
  FloorClub club({});
  Captions captions{"Page 1"};
  LuFloorPages pages(captions, club.club);
  for (int i = 2; i <= 10; ++i) EXPECT_TRUE(pages.add()) << i;
  EXPECT_FALSE(pages.add());
  ASSERT_EQ(captions.size(), 10u);

  const auto numberOf = [&](std::size_t page) {
    EXPECT_EQ(captions[page].rfind("New page ", 0), 0u) << captions[page];
    return std::stoi(captions[page].substr(9));
  };
  for (std::size_t page = 2; page < 10; ++page) EXPECT_EQ(numberOf(page), numberOf(page - 1) + 1);

  // Shrinking the vector outside LuFloorPages frees a slot. The next add does not reuse the
  // dropped page's number, so numberOf(9) is numberOf(8) + 2.
  captions.resize(9);
  ASSERT_TRUE(pages.add());
  EXPECT_EQ(numberOf(9), numberOf(8) + 2) << "the counter is not reused";
}

TEST(FloorPagesTest, RemovingAPageMovesTheLaterPagesDown) {
  // Fixture fields are {type, start, iconX, iconY, page}, so two fixtures are on page 3 and one
  // each is on pages 0 and 1.
  FloorClub club({{0, 1, 0, 0, 0}, {0, 7, 0, 0, 1}, {0, 13, 0, 0, 3}, {0, 19, 0, 0, 3}});
  Captions captions{"a", "b", "c", "d"};
  LuFloorPages pages(captions, club.club);
  EXPECT_EQ(pages.fixturesOn(3), 2u);
  // std::nullopt means the removal went through. Page 2 is empty, so its caption goes and the two
  // fixtures on page 3 now report page 2, giving {0, 1, 2, 2}.
  EXPECT_EQ(pages.remove(2), std::nullopt);
  EXPECT_EQ(captions, (Captions{"a", "b", "d"}));
  std::vector<std::int32_t> pagesAfter;
  for (const auto& fixture : club.club.fixtures) pagesAfter.push_back(fixture->page);
  EXPECT_EQ(pagesAfter, (std::vector<std::int32_t>{0, 1, 2, 2}));
  EXPECT_EQ(pages.fixturesOn(2), 2u);
}

TEST(FloorPagesTest, APageWithFixturesOrTheLastPageStays) {
  FloorClub club({{0, 1, 0, 0, 1}});
  Captions captions{"a", "b"};
  LuFloorPages pages(captions, club.club);
  // Page 1 holds the fixture, so remove returns a warning message instead of nullopt and both
  // captions stay.
  const auto refusal = pages.remove(1);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->kind, MessageKind::Warning);
  EXPECT_EQ(refusal->sourceText(), "The device installed in the club can't be deleted!!!");
  EXPECT_EQ(captions.size(), 2u);

  // Page 0 is empty and goes, which moves the fixture from page 1 down to page 0.
  EXPECT_EQ(pages.remove(0), std::nullopt);
  EXPECT_EQ(captions, Captions{"b"});
  EXPECT_EQ(club.club.fixtures[0]->page, 0);
  // Only one caption is left. remove still returns nullopt, but the caption stays.
  EXPECT_EQ(pages.remove(0), std::nullopt);
  EXPECT_EQ(captions, Captions{"b"});
}

}  // namespace
