#include <gtest/gtest.h>

#include "common/FileBytes.h"
#include "installation/Club.h"
#include "library/Library.h"
#include "library/LibraryCommands.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

// The club's count of fixtures of a type, as the library window asks it.
LuLibraryCommands::FixturesOfType fixturesIn(const LuClub& club) {
  return [&club](std::int32_t typeId) { return club.countOfTypeId(typeId); };
}

std::vector<std::string> namesOf(const LuLibrary& library) {
  std::vector<std::string> names;
  for (const auto& device : library.devices) names.push_back(device->name);
  return names;
}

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
  EXPECT_FALSE(library.at(3));
  EXPECT_EQ(library.findShared(*library.at(1)), library.at(1));
  EXPECT_FALSE(library.findShared(LuDevice{}));
}

TEST(LibraryTest, SortsByNameIgnoringCase) {
  LuLibrary library;
  for (const char* name : {"beta", "gamma", "Alpha", "Łódź", "Lamp"}) library.add(dimmerPack(name, 1));
  library.sortByName();
  EXPECT_EQ(namesOf(library), (std::vector<std::string>{"Alpha", "beta", "gamma", "Lamp", "Łódź"}));
}

TEST(LibraryTest, LibraryFileHasItsGoldenBytes) {
  LuLibrary library;
  library.lastId = 3;
  EXPECT_EQ(library.toBytes(), GoldenBytes().tag("qv7 lib").i32(3).i32(0).bytes());

  library.add(dimmerPack("Pack", 2));
  const Bytes dev = deviceFileBytes(*library.at(0));
  const Bytes record(dev.begin() + 8, dev.end());  // the same record the ".dev" file holds after its tag
  EXPECT_EQ(library.toBytes(), GoldenBytes().tag("qv7 lib").i32(4).i32(1).raw(record).bytes());
}

TEST(LibraryTest, SaveAndLoadKeepEveryType) {
  TempDir dir;
  const LuLibrary original = sampleLibrary();
  ASSERT_TRUE(original.save(dir / "library.qv7"));

  LuLibrary loaded;
  loaded.add(dimmerPack("replaced", 2));
  loaded.load(dir / "library.qv7");
  EXPECT_EQ(loaded.lastId, 2);
  ASSERT_EQ(loaded.count(), 2u);
  EXPECT_EQ(*loaded.at(0), *original.at(0));
  EXPECT_EQ(*loaded.at(1), *original.at(1));
  EXPECT_EQ(loaded.toBytes(), readFileBytes(dir / "library.qv7"));
}

TEST(LibraryTest, MissingFileEmptiesTheListButKeepsLastId) {
  TempDir dir;
  LuLibrary library = sampleLibrary();
  library.load(dir / "missing.qv7");
  EXPECT_EQ(library.count(), 0u);
  EXPECT_EQ(library.lastId, 2);
}

TEST(LibraryTest, LegacyLibraryIsReadFromByteZero) {
  GoldenBytes g;
  g.i32(9).i32(1);  // lastId, one type
  g.i32(4).str8({'S', 'k', 'a', 'n', 'e', 'r', ' ', 0x8C}).i32(0).i32(0);
  g.i32(0).flag(false);
  g.flag(true).i32(1).u8(255).u8(0);
  for (int i = 0; i < 2; ++i) g.flag(false).i32(1).u8(0).u8(0).i32(0).u8(0).u8(255).flag(false);
  for (int i = 0; i < 3; ++i) g.i32(0).flag(false);
  g.flag(true).flag(true).i32(1).i32(2).i32(1).i32(3);
  for (int i = 0; i < 2; ++i) g.flag(false).i32(1).u8(0).u8(0).i32(0).u8(0).u8(255).flag(false);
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
  EXPECT_EQ(library.at(0)->name, "Skaner Ś");
  EXPECT_EQ(library.at(0)->channelCount(), 3);
  EXPECT_EQ(LibraryFile::read(g.bytes()).hasHeader, false);
}

TEST(LibraryTest, ExportedTypeImportsIdenticalButForItsId) {
  TempDir dir;
  LuLibrary library = sampleLibrary();
  ASSERT_TRUE(library.exportType(0, dir / "spot.dev"));
  EXPECT_FALSE(library.exportType(5, dir / "none.dev"));

  const LuClub club = sampleClub(library);
  LuLibraryCommands commands(library, fixturesIn(club));
  auto imported = LuLibraryCommands::importFrom(dir / "spot.dev");
  ASSERT_TRUE(imported);
  EXPECT_EQ(commands.addConfirmed(*imported), 2u);
  LuDevice copy = *library.at(2);
  EXPECT_EQ(copy.id, 3);
  copy.id = library.at(0)->id;
  EXPECT_EQ(copy, *library.at(0));
}

TEST(LibraryCommandsTest, PropertiesChangeEveryInstalledFixtureAtOnce) {
  LuLibrary library = sampleLibrary();
  const LuClub club = sampleClub(library);
  LuLibraryCommands commands(library, fixturesIn(club));
  const auto pack = club.at(1);
  ASSERT_EQ(pack->channelCount(), 4);

  LuDevice edited = *commands.copyOf(1);
  edited.dimmers.entries.resize(2);
  edited.id = 99;
  commands.propertiesConfirmed(1, edited);
  EXPECT_EQ(pack->channelCount(), 2);
  EXPECT_EQ(library.at(1)->id, 2) << "the id stays";
}

TEST(LibraryCommandsTest, NewTypesGetTheirOwnIds) {
  LuLibrary library = sampleLibrary();
  const LuClub club = sampleClub(library);
  LuLibraryCommands commands(library, fixturesIn(club));
  const LuDevice fresh = LuLibraryCommands::newDevice("Nowe urządzenie");
  EXPECT_EQ(fresh.name, "Nowe urządzenie");
  EXPECT_EQ(fresh.intensity.name, "INTENSYWNOŚĆ");

  LuDevice from = *commands.copyOf(0);
  EXPECT_EQ(from.id, 1);
  EXPECT_EQ(commands.addConfirmed(from), 2u);
  EXPECT_EQ(library.at(2)->id, 3);
  EXPECT_FALSE(commands.copyOf(7));
}

TEST(LibraryCommandsTest, EditorRefusesATypeWithoutChannels) {
  LuDevice device;
  device.reset.active = true;
  const auto refusal = LuLibraryCommands::refuseOnOk(device);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->kind, MessageKind::Error);
  EXPECT_EQ(refusal->sourceText(), "Device is empty!!!\nno function defined.");
  device.shutter.active = true;
  EXPECT_FALSE(LuLibraryCommands::refuseOnOk(device));
}

TEST(LibraryCommandsTest, RemovingATypeInUseIsRefused) {
  LuLibrary library = sampleLibrary();
  const LuClub club = sampleClub(library);
  LuLibraryCommands commands(library, fixturesIn(club));
  const RemoveQuestion inUse = commands.askRemove(0);
  EXPECT_FALSE(inUse.removable);
  EXPECT_EQ(inUse.message.kind, MessageKind::Warning);
  EXPECT_EQ(inUse.message.buttons, ButtonOk);
  EXPECT_EQ(inUse.message.pieces,
            (std::vector<TextPiece>{
                {"Nie można skasować urządzenia zainstalowanego w klubie !!!\n", true},
                {"To remove device from library, delete all\ndevices of this type from the club", true}}));
  commands.answerRemove(0, MessageResult::Ok);
  EXPECT_EQ(library.count(), 2u);

  library.add(dimmerPack("unused", 1));
  const RemoveQuestion question = commands.askRemove(2);
  EXPECT_TRUE(question.removable);
  EXPECT_EQ(question.message.kind, MessageKind::Confirmation);
  EXPECT_EQ(question.message.buttons, ButtonOk | ButtonCancel);
  EXPECT_EQ(question.message.sourceText(), "Do you really want to remove device?");
  commands.answerRemove(2, MessageResult::Cancel);
  EXPECT_EQ(library.count(), 3u);
  commands.answerRemove(2, MessageResult::Ok);
  EXPECT_EQ(library.count(), 2u);
}

TEST(LibraryCommandsTest, ExportAndImportDialogs) {
  LuLibrary library = sampleLibrary();
  const LuClub club = sampleClub(library);
  LuLibraryCommands commands(library, fixturesIn(club));
  EXPECT_EQ(commands.exportDialog(1), (FileDialogRequest{"Export device", "device DMX|*.dev", "dev", "Pack 4", {}}));
  EXPECT_FALSE(commands.exportDialog(2));
  EXPECT_EQ(LuLibraryCommands::importDialog("/opt/lumetra/QV DEVICES/"),
            (FileDialogRequest{"", "device DMX|*.dev", "dev", "", "/opt/lumetra/QV DEVICES/"}));

  TempDir dir;
  const auto unreadable = LuLibraryCommands::importFrom(dir / "gone.dev");
  ASSERT_FALSE(unreadable);
  EXPECT_EQ(unreadable.error().kind, MessageKind::Error);

  const auto failed = commands.exportTo(0, dir / "no-such-folder" / "x.dev");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().pieces.at(1).text, (dir / "no-such-folder" / "x.dev").string());
}

TEST(LibraryCommandsTest, ClosingSortsAndSaves) {
  TempDir dir;
  LuLibrary library;
  for (const char* name : {"beta", "Alpha", "gamma"}) library.add(dimmerPack(name, 1));
  const LuClub club = sampleClub(library);
  LuLibraryCommands commands(library, fixturesIn(club));
  EXPECT_TRUE(commands.close(dir / "library.qv7"));
  EXPECT_EQ(namesOf(library), (std::vector<std::string>{"Alpha", "beta", "gamma"}));

  LuLibrary reloaded;
  reloaded.load(dir / "library.qv7");
  EXPECT_EQ(namesOf(reloaded), namesOf(library));

  const auto failure = commands.close(dir / "missing" / "library.qv7");
  ASSERT_FALSE(failure);
  EXPECT_EQ(failure.error().pieces.at(0).text, "Cannot save the file:\n");
}

}  // namespace
