/*
 * Exercises the commands of the library window against a sample library and the club installed
 * from it. Editing a type changes every installed fixture of that type while keeping its id, new
 * types get a fresh id, and a type with no channels cannot be confirmed. Removing a type in use is
 * refused with a warning, while removing an unused one asks first. The export and import dialog
 * requests are checked, failures to read or write come back as error messages, and closing sorts
 * the library by name before saving it.
 */
#include <gtest/gtest.h>

#include "LibraryQueries.h"
#include "installation/Club.h"
#include "library/Library.h"
#include "library/LibraryCommands.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

TEST(LibraryCommandsTest, PropertiesChangeEveryInstalledFixtureAtOnce) {
  LuLibrary library = sampleLibrary();
  const LuClub club = sampleClub(library);
  LuLibraryCommands commands(library, fixturesIn(club));
  const auto pack = club.at(1);
  // The installed fixture at club index 1 uses the type at library index 1, which has 4 channels
  // here.
  ASSERT_EQ(pack->channelCount(), 4);

  LuDevice edited = *commands.copyOf(1);
  edited.dimmers.entries.resize(2);
  edited.id = 99;
  commands.propertiesConfirmed(1, edited);
  // The installed fixture shares the edited type, so its channel count drops from 4 to 2 once the
  // change is confirmed.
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
  // The copy of the type with id 1 is appended at row 2 and gets id 3 instead of keeping 1.
  EXPECT_EQ(commands.addConfirmed(from), 2u);
  EXPECT_EQ(library.at(2)->id, 3);
  // An index past the end gives no copy.
  EXPECT_FALSE(commands.copyOf(7));
}

TEST(LibraryCommandsTest, EditorRefusesATypeWithoutChannels) {
  LuDevice device;
  device.reset.active = true;
  const auto refusal = LuLibraryCommands::refuseOnOk(device);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->kind, MessageKind::Error);
  EXPECT_EQ(refusal->sourceText(), "Device is empty!!!\nno function defined.");
  // A default shutter sits on channel 1, so activating it gives the type a channel and the refusal
  // goes away.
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
  // Answering OK to the in-use warning removes nothing.
  commands.answerRemove(0, MessageResult::Ok);
  EXPECT_EQ(library.count(), 2u);

  library.add(dimmerPack("unused", 1));
  const RemoveQuestion question = commands.askRemove(2);
  EXPECT_TRUE(question.removable);
  EXPECT_EQ(question.message.kind, MessageKind::Confirmation);
  EXPECT_EQ(question.message.buttons, ButtonOk | ButtonCancel);
  EXPECT_EQ(question.message.sourceText(), "Do you really want to remove device?");
  // Cancel keeps the type; only OK after a removable question deletes it.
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
  // Index 2 is past the two sample types, so no dialog is requested.
  EXPECT_FALSE(commands.exportDialog(2));
  EXPECT_EQ(LuLibraryCommands::importDialog("/opt/lumetra/QV DEVICES/"),
            (FileDialogRequest{
                "", "device DMX or fixture definition|*.dev;*.qxf|device DMX|*.dev|fixture definition QLC+|*.qxf",
                "dev", "", "/opt/lumetra/QV DEVICES/"}));
  EXPECT_TRUE(LuLibraryCommands::isFixtureDefinition("/home/x/Spot.QXF"));
  // Only the last extension counts, and the match ignores letter case.
  EXPECT_FALSE(LuLibraryCommands::isFixtureDefinition("/home/x/spot.qxf.dev"));

  TempDir dir;
  const auto unreadable = LuLibraryCommands::importFrom(dir / "gone.dev");
  ASSERT_FALSE(unreadable);
  EXPECT_EQ(unreadable.error().kind, MessageKind::Error);

  const auto failed = commands.exportTo(0, dir / "no-such-folder" / "x.dev");
  ASSERT_FALSE(failed);
  // The second piece of the error carries the path that failed.
  EXPECT_EQ(failed.error().pieces.at(1).text, (dir / "no-such-folder" / "x.dev").string());
}

TEST(LibraryCommandsTest, ClosingSortsAndSaves) {
  TempDir dir;
  LuLibrary library;
  for (const char* name : {"beta", "Alpha", "gamma"}) library.add(dimmerPack(name, 1));
  EXPECT_TRUE(LuLibraryCommands::close(library, dir / "library.qv7"));
  // Closing sorts by name before saving, and the reload shows the sorted order was saved.
  EXPECT_EQ(namesOf(library), (std::vector<std::string>{"Alpha", "beta", "gamma"}));

  LuLibrary reloaded;
  reloaded.load(dir / "library.qv7");
  EXPECT_EQ(namesOf(reloaded), namesOf(library));

  const auto failure = LuLibraryCommands::close(library, dir / "missing" / "library.qv7");
  ASSERT_FALSE(failure);
  // A save into a missing folder fails, and the message starts with the save error text.
  EXPECT_EQ(failure.error().pieces.at(0).text, "Cannot save the file:\n");
}

}  // namespace
