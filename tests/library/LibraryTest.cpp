/*
 * Checks the device-type library: how ids are assigned, case-insensitive sorting, the saved file's
 * byte layout, save and load, the untagged legacy layout, and exporting a type and importing it
 * again through LuLibraryCommands. Each test builds its own LuLibrary, either from dimmerPack
 * types or from sampleLibrary, and writes files into its own TempDir, so the tests share no state.
 * GoldenBytes builds the expected bytes field by field, so a change to a field's order or width
 * shows up as a byte mismatch.
 */
#include <gtest/gtest.h>

#include "LibraryQueries.h"
#include "common/FileBytes.h"
#include "installation/Club.h"
#include "library/Library.h"
#include "library/LibraryCommands.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

// Ids count up from lastId and are never handed out again. After the type with id 3 is removed,
// the next add still gets id 4, so anything holding id 3 cannot end up pointing at a new type.
TEST(LibraryTest, IdsAreNeverReused) {
  LuLibrary library;
  for (const char* name : {"a", "b", "c"}) library.add(dimmerPack(name, 1));
  EXPECT_EQ(library.at(0)->id, 1);
  EXPECT_EQ(library.at(2)->id, 3);
  library.removeAt(2);
  library.add(dimmerPack("d", 1));
  EXPECT_EQ(library.at(2)->id, 4);
  EXPECT_EQ(library.lastId, 4);
  EXPECT_EQ(library.findById(4)->name, "d");
  EXPECT_FALSE(library.findById(3));
  // at() returns something falsy for an index past the end, just as findById() does for an id that
  // is not held.
  EXPECT_FALSE(library.at(3));
  // findShared returns the library's own stored pointer for a matching type, and nothing for a
  // default-constructed one.
  EXPECT_EQ(library.findShared(*library.at(1)), library.at(1));
  EXPECT_FALSE(library.findShared(LuDevice{}));
}

TEST(LibraryTest, SortsByNameIgnoringCase) {
  LuLibrary library;
  // The names mix case and include a non-ASCII first letter. The expected order puts lowercase
  // beta between Alpha and gamma, and Łódź after Lamp.
  for (const char* name : {"beta", "gamma", "Alpha", "Łódź", "Lamp"}) library.add(dimmerPack(name, 1));
  library.sortByName();
  EXPECT_EQ(namesOf(library), (std::vector<std::string>{"Alpha", "beta", "gamma", "Lamp", "Łódź"}));
}

TEST(LibraryTest, LibraryFileHasItsGoldenBytes) {
  LuLibrary library;
  library.lastId = 3;
  // An empty library with lastId 3 still writes its tag, lastId and a type count of zero. After
  // one add, lastId has become 4 and the count 1, and the type's record follows.
  EXPECT_EQ(library.toBytes(), GoldenBytes().tag("qv7 lib").i32(3).i32(0).bytes());

  library.add(dimmerPack("Pack", 2));
  const Bytes dev = deviceFileBytes(*library.at(0));
  const Bytes record(dev.begin() + 8, dev.end());  // the same record the ".dev" file holds after its tag
  EXPECT_EQ(library.toBytes(), GoldenBytes().tag("qv7 lib").i32(4).i32(1).raw(record).bytes());
}

TEST(LibraryTest, SaveAndLoadKeepEveryType) {
  TempDir dir;
  const LuLibrary original = sampleLibrary();
  // sampleLibrary holds two types, so the reloaded lastId is 2.
  ASSERT_TRUE(original.save(dir / "library.qv7"));

  LuLibrary loaded;
  // load replaces what the library already holds, so this type must be gone afterwards.
  loaded.add(dimmerPack("replaced", 2));
  loaded.load(dir / "library.qv7");
  EXPECT_EQ(loaded.lastId, 2);
  ASSERT_EQ(loaded.count(), 2u);
  EXPECT_EQ(*loaded.at(0), *original.at(0));
  EXPECT_EQ(*loaded.at(1), *original.at(1));
  // Writing the loaded library again must give the file back byte for byte.
  EXPECT_EQ(loaded.toBytes(), readFileBytes(dir / "library.qv7"));
}

TEST(LibraryTest, MissingFileEmptiesTheListButKeepsLastId) {
  TempDir dir;
  LuLibrary library = sampleLibrary();
  // A missing file leaves lastId alone, so ids already given out are still never reused.
  library.load(dir / "missing.qv7");
  EXPECT_EQ(library.count(), 0u);
  EXPECT_EQ(library.lastId, 2);
}

TEST(LibraryTest, LegacyLibraryIsReadFromByteZero) {
  // A legacy file has no tag: its first four bytes are already lastId, and the type's record
  // follows in the reader's field order. Any byte added or dropped here shifts every field after
  // it.
  GoldenBytes g;
  g.i32(9).i32(1);  // lastId, one type
  g.i32(4).str8({'S', 'k', 'a', 'n', 'e', 'r', ' ', 0x8C}).i32(0).i32(0);
  g.i32(0).flag(false);
  g.flag(true).i32(1).u8(255).u8(0);
  for (int i = 0; i < 2; ++i) g.flag(false).i32(1).u8(0).u8(0).i32(0).u8(0).u8(255).flag(false);
  for (int i = 0; i < 3; ++i) g.i32(0).flag(false);
  g.flag(true).flag(true).i32(1).i32(2).i32(1).i32(3);
  for (int i = 0; i < 2; ++i) g.flag(false).i32(1).u8(0).u8(0).i32(0).u8(0).u8(255).flag(false);
  // This group is written five times below: a leading number followed by three identical
  // sub-records.
  const auto wheel = [&] {
    g.i32(0);
    for (int i = 0; i < 3; ++i) g.flag(false).i32(1).u8(0).u8(0).i32(0).u8(0).u8(255).flag(false);
  };
  wheel();
  g.flag(false).flag(true);
  for (int i = 0; i < 3; ++i) g.flag(false).i32(1).u8(0).u8(0).i32(0).u8(0).u8(255).flag(false);
  for (int i = 0; i < 4; ++i) wheel();
  for (int i = 0; i < 4; ++i) g.flag(false).i32(1).u8(0).u8(0).i32(0).u8(0).u8(255).flag(false);
  g.i32(0);

  TempDir dir;
  writeBytes(dir / "library.qv7", g.bytes());
  LuLibrary library;
  library.load(dir / "library.qv7");
  EXPECT_EQ(library.lastId, 9);
  ASSERT_EQ(library.count(), 1u);
  // The name's last byte is a legacy single-byte character and must come out as the UTF-8 text
  // shown.
  EXPECT_EQ(library.at(0)->name, "Skaner Ś");
  EXPECT_EQ(library.at(0)->channelCount(), 3);
  // read reports the missing tag as hasHeader false instead of refusing the file.
  EXPECT_EQ(LibraryFile::read(g.bytes()).hasHeader, false);
}

TEST(LibraryTest, ExportedTypeImportsIdenticalButForItsId) {
  TempDir dir;
  LuLibrary library = sampleLibrary();
  // Index 5 is past the two sample types, so the export is refused.
  ASSERT_TRUE(library.exportType(0, dir / "spot.dev"));
  EXPECT_FALSE(library.exportType(5, dir / "none.dev"));

  const LuClub club = sampleClub(library);
  LuLibraryCommands commands(library, fixturesIn(club));
  auto imported = LuLibraryCommands::importFrom(dir / "spot.dev");
  ASSERT_TRUE(imported);
  // addConfirmed appends the imported type and returns its index, 2, giving it the next id, 3.
  // Once the original id is copied back, the copy must equal the exported type in every other
  // field.
  EXPECT_EQ(commands.addConfirmed(*imported), 2u);
  LuDevice copy = *library.at(2);
  EXPECT_EQ(copy.id, 3);
  copy.id = library.at(0)->id;
  EXPECT_EQ(copy, *library.at(0));
}

}  // namespace
