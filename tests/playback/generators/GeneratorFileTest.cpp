/*
 * Checks the generator preset file. It covers the exact layout of the current generator record,
 * how records of versions 1 to 3 fill only the fields they carry, and the messages for unknown
 * versions and wrong tags. It also covers a save and load round trip, and that a failed or skipped
 * load leaves the list as it was.
 */
#include <gtest/gtest.h>

#include "common/FormatError.h"
#include "playback/generators/PanTiltGen.h"
#include "support/TestFiles.h"

namespace {

// A preset with a non-ASCII name and non-default values on both axes, so that a round trip shows
// any field it loses.
LuPanTiltGen circle() {
  LuPanTiltGen preset;
  preset.name = "Koło ○";
  preset.pan.enabled = preset.tilt.enabled = true;
  preset.pan.amplitude = preset.tilt.amplitude = 64;
  preset.tilt.phase = 90;
  preset.tilt.invert = true;
  preset.pan.speedPercent = 250;
  preset.pan.phaseModifier = 15;
  preset.tilt.masterDirection = false;
  return preset;
}

LuGenList twoPresets() {
  LuGenList list;
  list.Add(circle());
  LuPanTiltGen line = circle();
  line.name = "Line";
  line.tilt.phase = 0;
  list.Add(line);
  return list;
}

// Reads one generator over start, so fields that an older record lacks keep start's values.
LuGenerator readGenerator(const Bytes& bytes, LuGenerator start = {}) {
  InStream in(bytes);
  start.Read(in);
  return start;
}

TEST(GeneratorFileTest, CurrentRecordHasItsFieldsInOrder) {
  LuGenerator g = circle().tilt;
  OutStream out;
  g.Write(out);
  // Version 4 order is enabled, masterDirection, speedPercent, amplitudePercent, phaseModifier,
  // direction, invert, amplitude, speed, phase; here it is the tilt axis with invert on and phase
  // 90.
  const Bytes expected =
      GoldenBytes().i32(4).flag(true).flag(false).i32(100).i32(100).i32(0).flag(true).flag(true).i32(64).i32(255).i32(
          90);
  EXPECT_EQ(out.bytes(), expected);
  EXPECT_EQ(readGenerator(out.bytes()), g);
}

TEST(GeneratorFileTest, OlderRecordsKeepTheFieldsTheyLack) {
  LuGenerator start;
  start.invert = true;
  start.phaseModifier = 7;
  start.masterDirection = false;

  // Version 1 carries enabled, both percentages, direction, amplitude, speed and phase only.
  const LuGenerator v1 =
      readGenerator(GoldenBytes().i32(1).flag(true).i32(200).i32(50).flag(false).i32(10).i32(20).i32(30), start);
  EXPECT_TRUE(v1.enabled);
  EXPECT_EQ(v1.speedPercent, 200);
  EXPECT_EQ(v1.amplitudePercent, 50);
  EXPECT_FALSE(v1.direction);
  EXPECT_EQ(v1.amplitude, 10);
  EXPECT_EQ(v1.speed, 20);
  EXPECT_EQ(v1.phase, 30);
  EXPECT_FALSE(v1.masterDirection);
  EXPECT_EQ(v1.phaseModifier, 7);
  EXPECT_TRUE(v1.invert);

  // Version 2 adds masterDirection at the end and still has no invert.
  const LuGenerator v2 =
      readGenerator(GoldenBytes().i32(2).flag(true).i32(1).i32(2).flag(true).i32(3).i32(4).i32(5).flag(true), start);
  EXPECT_TRUE(v2.masterDirection);
  EXPECT_EQ(v2.phase, 5);
  EXPECT_TRUE(v2.invert);

  // Version 3 moves masterDirection after enabled and puts phaseModifier after the percentages,
  // but has no invert.
  const LuGenerator v3 = readGenerator(
      GoldenBytes().i32(3).flag(true).flag(true).i32(1).i32(2).i32(33).flag(false).i32(3).i32(4).i32(5), start);
  EXPECT_EQ(v3.phaseModifier, 33);
  EXPECT_FALSE(v3.direction);
  EXPECT_EQ(v3.amplitude, 3);
  EXPECT_TRUE(v3.invert);
}

TEST(GeneratorFileTest, UnknownVersionsAreRejectedWithTheirMessages) {
  struct Case {
    Bytes bytes;
    const char* message;
  };
  // In order: a generator of version 5 inside a preset, a preset of version 3, a list of version
  // 2, a sequence file's tag, and an untagged start.
  const Case cases[] = {
      {GoldenBytes().tag("qv7 gen").i32(1).i32(1).i32(2).str16(u"x").i32(5), "unsupported file format"},
      {GoldenBytes().tag("qv7 gen").i32(1).i32(1).i32(3).str16(u"x"), "LuPanTiltGen::load: unsupported file format"},
      {GoldenBytes().tag("qv7 gen").i32(2).i32(0), "LuGenList::load: unsupported file format"},
      {GoldenBytes().tag("qv7 seq").i32(1).i32(0), "unsupported 'generators.qv7' file format"},
      {GoldenBytes().i32(1).i32(0).i32(0).i32(0), "unsupported 'generators.qv7' file format"},
  };
  for (const Case& c : cases) {
    try {
      LuGenList::FromBytes(c.bytes);
      ADD_FAILURE() << c.message;
    } catch (const UnsupportedFormat& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(GeneratorFileTest, SaveAndLoadKeepEveryPreset) {
  TempDir dir;
  const LuGenList list = twoPresets();
  ASSERT_TRUE(list.SaveGenerators(dir / "generators.qv7"));
  LuGenList loaded;
  loaded.LoadGenerators(dir / "generators.qv7");
  EXPECT_EQ(loaded.presets, list.presets);
  EXPECT_EQ(loaded.toBytes(), list.toBytes());
}

TEST(GeneratorFileTest, ARejectedOrMissingFileLeavesTheListAsItWas) {
  TempDir dir;
  LuGenList list = twoPresets();
  // A missing file and a file cut inside its tag are both ignored without throwing.
  list.LoadGenerators(dir / "missing.qv7");
  EXPECT_EQ(list.Count(), 2u);

  writeBytes(dir / "short.qv7", GoldenBytes().tag("qv7"));
  list.LoadGenerators(dir / "short.qv7");
  EXPECT_EQ(list.Count(), 2u);

  // The second preset is bad: nothing of the file may replace the list.
  LuGenList other;
  other.Add(circle());
  OutStream out;
  writeTag(out, kGeneratorsFileTag);
  writeInt32(out, 1);
  writeInt32(out, 2);
  circle().Write(out);
  // A version-1 file with two presets: the first is complete, the second starts with record
  // version 9.
  writeInt32(out, 9);
  writeBytes(dir / "bad.qv7", out.bytes());
  EXPECT_THROW(list.LoadGenerators(dir / "bad.qv7"), UnsupportedFormat);
  EXPECT_EQ(list.presets, twoPresets().presets);
}

TEST(GeneratorFileTest, LegacyPresetsReuseTheWorkingPreset) {
  // A version-1 preset has a legacy name and version-1 generators, which carry no invert flag:
  // the second preset inherits what the first one read.
  const Bytes v1Generator = GoldenBytes().i32(1).flag(true).i32(100).i32(100).flag(true).i32(8).i32(9).i32(10);
  const Bytes v4Inverted =
      GoldenBytes().i32(4).flag(true).flag(true).i32(100).i32(100).i32(0).flag(true).flag(true).i32(8).i32(9).i32(10);
  // The first preset is version 2, with a UTF-16 name and version-4 generators that set invert;
  // the second is version 1, with an 8-bit name.
  const Bytes file = GoldenBytes()
                         .tag("qv7 gen")
                         .i32(1)
                         .i32(2)
                         .i32(2)
                         .str16(u"first")
                         .raw(v4Inverted)
                         .raw(v4Inverted)
                         .i32(1)
                         .str8({'Z', 0xB3})
                         .raw(v1Generator)
                         .raw(v1Generator);
  const auto list = LuGenList::FromBytes(file);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Count(), 2u);
  EXPECT_EQ(list->At(1).name, "Zł");
  EXPECT_TRUE(list->At(1).pan.invert);
  EXPECT_TRUE(list->At(1).tilt.invert);
}

}  // namespace
