/*
 * Tests the preset list window over a generator list: loading and renaming by row, removal after a
 * confirmation that rewrites the generators file, export of one preset to its own file, import of
 * the first preset from a file, and the file dialog requests. Each test builds its list with
 * threePresets and puts a window over that same list, then reads the window's changes back from
 * the list itself. Files are written only inside a TempDir.
 */
#include <gtest/gtest.h>

#include "common/FileBytes.h"
#include "playback/manual/PresetList.h"
#include "support/TestFiles.h"

namespace {

// Only the name and pan speed vary between presets; the tilt phase is 90 in every one.
LuPanTiltGen preset(const char* name, std::int32_t speed) {
  LuPanTiltGen made{name, {}, {}};
  made.pan.speed = speed;
  made.tilt.phase = 90;
  return made;
}

// Rows 0, 1 and 2 hold Circle, Eight and Line with pan speeds 10, 20 and 30.
LuGenList threePresets() {
  LuGenList list;
  for (const auto& made : {preset("Circle", 10), preset("Eight", 20), preset("Line", 30)}) list.Add(made);
  return list;
}

TEST(PresetListTest, LoadAndRenameStayInsideTheList) {
  LuGenList list = threePresets();
  LuPresetList window{list};
  // load gives back the row only when the list has it: row 2 of three is kept, row 3 gives
  // nothing.
  EXPECT_EQ(window.load(2), 2u);
  EXPECT_FALSE(window.load(3));
  window.rename(1, "Figure 8");
  // Row 7 is past the last of the three rows; the test only requires that the call returns.
  window.rename(7, "Nowhere");
  EXPECT_EQ(list.At(1).name, "Figure 8");
}

TEST(PresetListTest, RemoveAsksThenWritesTheFileOnYesOnly) {
  TempDir dir;
  const auto file = dir / "generators.qv7";
  LuGenList list = threePresets();
  LuPresetList window{list};
  const UserMessage question = LuPresetList::askRemove();
  EXPECT_EQ(question.kind, MessageKind::Confirmation);
  EXPECT_EQ(question.sourceText(), "Do you really want to remove generator?");

  // Answering No gives success and writes no file at all.
  EXPECT_TRUE(window.answerRemove(0, MessageResult::No, file));
  EXPECT_FALSE(std::filesystem::exists(file));
  // Yes on a row outside the list also gives success and leaves all three presets.
  EXPECT_TRUE(window.answerRemove(9, MessageResult::Yes, file));
  EXPECT_EQ(list.Count(), 3u);

  // Yes on row 0 drops Circle and writes the remaining list, so reading the file back gives two
  // presets with Eight first.
  EXPECT_TRUE(window.answerRemove(0, MessageResult::Yes, file));
  LuGenList stored;
  stored.LoadGenerators(file);
  ASSERT_EQ(stored.Count(), 2u);
  EXPECT_EQ(stored.At(0).name, "Eight");

  // A file in a folder that does not exist cannot be written, so the failure comes back as an
  // Error message.
  const auto failed = window.answerRemove(0, MessageResult::Yes, dir / "missing" / "generators.qv7");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().kind, MessageKind::Error);
}

TEST(PresetListTest, ExportWritesACompleteOnePresetFileThatImportsAgain) {
  TempDir dir;
  LuGenList list = threePresets();
  LuPresetList window{list};
  const auto path = dir / "eight.qvg";
  EXPECT_TRUE(window.exportTo(1, path));

  // The expected export is the "qv7 gen" tag, two 32-bit values of 1, then the preset's own Write
  // record.
  GoldenBytes expected;
  expected.tag("qv7 gen").i32(1).i32(1);
  OutStream record;
  list.At(1).Write(record);
  expected.raw(record.bytes());
  EXPECT_EQ(readFileBytes(path), expected.bytes());

  // Import appends at the end, so with three presets the new row is 3 and it equals the exported
  // row 1.
  const auto imported = window.importFrom(path);
  ASSERT_TRUE(imported);
  EXPECT_EQ(*imported, 3u);
  EXPECT_EQ(list.At(3), list.At(1));
}

TEST(PresetListTest, ImportTakesOnlyTheFirstPreset) {
  TempDir dir;
  const auto path = dir / "three.qvg";
  // The file holds all three presets, and import keeps only the first of them, Circle.
  ASSERT_TRUE(threePresets().SaveGenerators(path));
  LuGenList list;
  LuPresetList window{list};
  EXPECT_EQ(window.importFrom(path).value(), 0u);
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.At(0).name, "Circle");

  LuGenList none;
  ASSERT_TRUE(none.SaveGenerators(dir / "none.qvg"));
  // A generators file with no presets is not an error: the result holds a value but no row, and
  // the list stays at one preset.
  EXPECT_EQ(window.importFrom(dir / "none.qvg").value(), std::nullopt);
  EXPECT_EQ(list.Count(), 1u);
}

TEST(PresetListTest, RejectedOrMissingImportFilesComeBackAsMessages) {
  TempDir dir;
  LuGenList list = threePresets();
  LuPresetList window{list};

  // A file tagged "qv7 seq" is rejected with the message for an unsupported generators file
  // format.
  writeBytes(dir / "other.qvg", GoldenBytes().tag("qv7 seq").i32(1).i32(0));
  auto imported = window.importFrom(dir / "other.qvg");
  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error().kind, MessageKind::Error);
  EXPECT_EQ(imported.error().sourceText(), "unsupported 'generators.qv7' file format");

  // The header passes, but the preset record starts with 3, so the preset's own loader rejects it
  // and its message names it.
  writeBytes(dir / "v3.qvg", GoldenBytes().tag("qv7 gen").i32(1).i32(1).i32(3));
  imported = window.importFrom(dir / "v3.qvg");
  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error().sourceText(), "LuPanTiltGen::load: unsupported file format");

  // A missing file is an Error as well, and none of the three failed imports changed the list.
  imported = window.importFrom(dir / "absent.qvg");
  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error().kind, MessageKind::Error);
  EXPECT_EQ(list.Count(), 3u);
}

TEST(PresetListTest, DialogsUseTheGeneratorFilterAndASafeFileName) {
  LuGenList list;
  list.Add(preset("../up/and:away", 1));
  list.Add(preset("..", 1));
  LuPresetList window{list};
  const FileDialogRequest open = LuPresetList::importDialog();
  EXPECT_EQ(open.filter, "generator (*.qvg)|*.qvg");
  EXPECT_EQ(open.defaultExtension, "qvg");
  // '/' and ':' become '_', so "../up/and:away" gives ".._up_and_away", and a name of just ".."
  // gives an empty file name.
  EXPECT_EQ(window.exportDialog(0)->fileName, ".._up_and_away");
  EXPECT_EQ(window.exportDialog(1)->fileName, "");
  EXPECT_FALSE(window.exportDialog(2));
  // exportTo on a row outside the list returns success without writing, so the unwritable path is
  // never touched.
  EXPECT_TRUE(window.exportTo(2, "/nonexistent/never.qvg")) << "a row outside the list does nothing";
}

}  // namespace
