/*
 * Tests LuStoredGroups, a list of groups each holding an index, a name, picture bytes and member
 * start addresses. toBytes and GroupsFile::read handle the tagged, versioned byte layout, and save
 * and load wrap them with a path. replaceMember and removeMember keep every group in step when a
 * fixture moves or is deleted.
 */
#include <gtest/gtest.h>

#include "installation/Groups.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

std::vector<std::string> namesOf(const LuStoredGroups& stored) {
  std::vector<std::string> names;
  for (const LuGrupaBasic& group : stored.groups) names.push_back(group.name);
  return names;
}

// The layout is tag, version 1, group count, then for each group a UTF-16 name, the picture block,
// a member count and the members. The group index is not written.
TEST(GroupsTest, GroupsFileHasItsGoldenBytes) {
  LuStoredGroups stored;
  stored.groups = {{0, "Przód", {'B', 'M'}, {1, 513}}};
  EXPECT_EQ(
      stored.toBytes(),
      GoldenBytes().tag("qv7 groups").i32(1).i32(1).str16(u"Przód").block({'B', 'M'}).i32(2).i32(1).i32(513).bytes());
}

// load replaces the placeholder group instead of appending to it, and index 1 is rebuilt from the
// group's position.
TEST(GroupsTest, SaveAndLoadKeepEveryGroup) {
  TempDir dir;
  const LuStoredGroups original = sampleGroups();
  ASSERT_TRUE(original.save(dir / "groups.qv7"));
  LuStoredGroups loaded;
  loaded.groups = {{0, "old", {}, {5}}};
  loaded.load(dir / "groups.qv7");
  EXPECT_EQ(loaded.groups, original.groups);
  EXPECT_EQ(loaded.groups[1].index, 1);
}

// The same body is read only under the tag with version 1. A missing tag, version 0 or 2, or empty
// input gives no groups.
TEST(GroupsTest, OnlyATaggedFileOfVersionOneHoldsGroups) {
  const Bytes body = GoldenBytes().i32(1).str16(u"G").block({}).i32(1).i32(7).bytes();
  struct Case {
    const char* what;
    Bytes bytes;
    std::size_t groups;
  };
  const Case cases[] = {
      {"version 1", GoldenBytes().tag("qv7 groups").i32(1).raw(body).bytes(), 1},
      {"no tag", GoldenBytes().i32(1).raw(body).bytes(), 0},
      {"version 2", GoldenBytes().tag("qv7 groups").i32(2).raw(body).bytes(), 0},
      {"version 0", GoldenBytes().tag("qv7 groups").i32(0).raw(body).bytes(), 0},
      {"empty", {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GroupsFile::read(c.bytes).groups.size(), c.groups) << c.what;

  // Loading the untagged file empties a list that was already filled instead of keeping it.
  TempDir dir;
  writeBytes(dir / "groups.qv7", cases[1].bytes);
  LuStoredGroups stored = sampleGroups();
  stored.load(dir / "groups.qv7");
  EXPECT_TRUE(stored.groups.empty());
}

TEST(GroupsTest, MovedFixtureKeepsItsPlaceInEveryGroup) {
  LuStoredGroups stored = sampleGroups();
  // 513 is rewritten in place in both groups, keeping its position: {1, 513} becomes {1, 600} and
  // {101, 1, 513} becomes {101, 1, 600}.
  stored.replaceMember(513, 600);
  EXPECT_EQ(stored.groups[0].members, (std::vector<std::int32_t>{1, 600}));
  EXPECT_EQ(stored.groups[1].members, (std::vector<std::int32_t>{101, 1, 600}));
}

TEST(GroupsTest, RemovedFixtureLeavesEveryGroupAndEmptiedGroupsGo) {
  LuStoredGroups stored = sampleGroups();
  stored.groups.push_back({2, "Pusta", {}, {}});
  stored.groups.push_back({3, "Solo", {}, {1}});
  // Removing 1 drops "Solo", which this removal emptied, but keeps "Pusta", which was already
  // empty.
  stored.removeMember(1);
  EXPECT_EQ(namesOf(stored), (std::vector<std::string>{"Spoty", "Wszystko ✓", "Pusta"}))
      << "a group that was empty before is not one this removal emptied";
  EXPECT_EQ(stored.groups[1].members, (std::vector<std::int32_t>{101, 513}));
  // Removing 513 empties "Spoty", which goes, and the indices of the remaining groups are
  // renumbered from 0.
  stored.removeMember(513);
  EXPECT_EQ(namesOf(stored), (std::vector<std::string>{"Wszystko ✓", "Pusta"}));
  EXPECT_EQ(stored.groups[1].index, 1);
}

}  // namespace
