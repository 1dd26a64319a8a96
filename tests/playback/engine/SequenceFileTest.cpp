/*
 * Checks the sequences file format with GoldenBytes layouts, so each field's width and order is
 * spelled out. It covers a save and load round trip through the store, the exact bytes of the
 * current form, untagged legacy files, and tagged files that mix older record versions. It also
 * covers how the scene reader handles duplicate channels, a cut generator part and an unknown
 * generator version.
 */
#include <gtest/gtest.h>

#include "common/FormatError.h"
#include "playback/engine/SceneOfValues.h"
#include "playback/engine/Seque.h"
#include "support/PlaybackSamples.h"
#include "support/TestFiles.h"

namespace {

// sampleStore holds two sequences and a next number of 5; both sequences must come back equal, one
// by one.
TEST(SequenceFileTest, SaveAndLoadKeepEverything) {
  TempDir dir;
  LuSeque store = sampleStore();
  ASSERT_TRUE(store.SaveSequences(dir / "sequences.qv7"));
  LuSeque loaded;
  loaded.LoadSequences(dir / "sequences.qv7");
  EXPECT_EQ(loaded.nextSequenceNumber, 5);
  ASSERT_EQ(loaded.sequences.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(*loaded.SequenceAt(i), *store.SequenceAt(i));
}

TEST(SequenceFileTest, CurrentFormIsSpelledOut) {
  LuSequence sequence;
  sequence.number = 3;
  sequence.fade = true;
  sequence.name = "Ab";
  LuScene scene;
  scene.time = 9;
  scene.SetStatus(7, {.value = 200, .kind = LuChStatus::kCoarse, .pairRole = 1, .fineChannel = 8, .partner = 9});
  sequence.AddScene(scene);
  SequencesFile file;
  file.nextSequenceNumber = 3;
  file.sequences = {sequence};
  // A default generator as written: record version 4, disabled, both percentages 100, modifier 0,
  // amplitude 128, speed 255, phase 0.
  const Bytes defaultGenerator =
      GoldenBytes().i32(4).flag(false).flag(true).i32(100).i32(100).i32(0).flag(true).flag(false).i32(128).i32(255).i32(
          0);
  // After the tag come version 1, next number 3 and one sequence (record version 2, number 3, one
  // scene). The version-2 scene has one status on channel 7 (status version 2, value 200, kind,
  // fine channel 8, pair role 1, partner 9) and time 9. Then come one generator on channel 7 in
  // default form, the fade flag and the UTF-16 name.
  const Bytes expected = GoldenBytes()
                             .tag("qv7 seq")
                             .i32(1)
                             .i32(3)
                             .i32(1)
                             .i32(2)
                             .i32(3)
                             .i32(1)
                             .i32(2)
                             .i32(1)
                             .i32(7)
                             .i32(2)
                             .u8(200)
                             .u8(2)
                             .i32(8)
                             .u8(1)
                             .i32(9)
                             .i32(9)
                             .i32(1)
                             .i32(7)
                             .raw(defaultGenerator)
                             .flag(true)
                             .str16(u"Ab");
  EXPECT_EQ(file.toBytes(), expected);
  EXPECT_EQ(SequencesFile::read(expected).sequences, file.sequences);
}

TEST(SequenceFileTest, LegacyFileWithoutTag) {
  // No versions anywhere: statuses without pair roles, no generators, 8-bit names; a sequence
  // numbered 0 is skipped and the next number is the file's own.
  const Bytes legacy = GoldenBytes()
                           .i32(40)
                           .i32(2)
                           .i32(0)
                           .i32(0)
                           .flag(false)
                           .str8({'x'})
                           .i32(12)
                           .i32(1)
                           .i32(1)
                           .i32(5)
                           .u8(77)
                           .u8(0)
                           .i32(0)
                           .i32(15)
                           .flag(true)
                           .str8({'K', 0xB3});
  // Without a tag the file starts straight at the next number 40 and a count of 2; the second
  // sequence holds one scene with channel 5 at 77 and time 15.
  const SequencesFile file = SequencesFile::read(legacy);
  EXPECT_FALSE(file.hasHeader);
  EXPECT_EQ(file.nextSequenceNumber, 40);
  ASSERT_EQ(file.sequences.size(), 1u);
  const LuSequence& sequence = file.sequences[0];
  EXPECT_EQ(sequence.number, 12);
  EXPECT_EQ(sequence.name, "Kł");
  EXPECT_TRUE(sequence.fade);
  ASSERT_EQ(sequence.SceneCount(), 1u);
  EXPECT_EQ(sequence.SceneAt(0).StatusOf(5), (LuChStatus{.value = 77}));
  EXPECT_EQ(sequence.SceneAt(0).time, 15u);
  EXPECT_TRUE(sequence.SceneAt(0).generators.empty());
}

// Writes one status record of the given version: value, coarse kind and fine channel 5, plus pair
// role and partner 7 only from version 2 on.
GoldenBytes& statusRecord(GoldenBytes& bytes, std::int32_t version, std::uint8_t value) {
  bytes.i32(version).u8(value).u8(LuChStatus::kCoarse).i32(5);
  if (version >= 2) bytes.u8(LuChStatus::kPan).i32(7);
  return bytes;
}

// In a tagged file each record reads the fields of its own version: statuses of version 1 have
// no pair, scenes of version 1 no generators (they keep those of the scene before), sequences of
// version 1 an 8-bit name.
TEST(SequenceFileTest, OlderRecordVersionsInATaggedFile) {
  struct Case {
    std::int32_t sequence, scene, status;
  };
  // The cases vary the sequence, second-scene and status versions independently; scene 0 is always
  // version 2.
  for (const Case c : {Case{1, 1, 1}, {2, 1, 2}, {2, 2, 1}, {1, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << c.sequence << c.scene << c.status);
    GoldenBytes bytes;
    bytes.tag("qv7 seq").i32(1).i32(3).i32(1).i32(c.sequence).i32(3).i32(2);
    // Scene 0 has one status on channel 4 at 10, time 11, and one generator on channel 4 whose
    // amplitude is 64.
    statusRecord(bytes.i32(2).i32(1).i32(4), c.status, 10).i32(11).i32(1).i32(4);
    bytes.i32(4).flag(true).flag(true).i32(100).i32(100).i32(0).flag(true).flag(false).i32(64).i32(255).i32(0);
    // Scene 1 uses the case's scene version, with channel 6 at 20 and time 12; only version 2
    // writes a generator count, here 0.
    statusRecord(bytes.i32(c.scene).i32(1).i32(6), c.status, 20).i32(12);
    if (c.scene >= 2) bytes.i32(0);
    bytes.flag(true);
    if (c.sequence >= 2)
      bytes.str16(u"Łuk");
    else
      bytes.str8({0xA3, 'u', 'k'});

    const SequencesFile file = SequencesFile::read(bytes.bytes());
    ASSERT_EQ(file.sequences.size(), 1u);
    const LuSequence& sequence = file.sequences[0];
    EXPECT_EQ(sequence.name, "Łuk");
    EXPECT_TRUE(sequence.fade);
    ASSERT_EQ(sequence.SceneCount(), 2u);
    // Pair role and partner survive only when the status record is version 2; version 1 leaves the
    // pair empty.
    const bool paired = c.status >= 2;
    EXPECT_EQ(sequence.SceneAt(0).StatusOf(4), (LuChStatus{.value = 10,
                                                           .kind = LuChStatus::kCoarse,
                                                           .pairRole = paired ? LuChStatus::kPan : LuChStatus::kNoPair,
                                                           .fineChannel = 5,
                                                           .partner = paired ? 7 : 0}));
    EXPECT_EQ(sequence.SceneAt(0).GeneratorOf(4).amplitude, 64);
    EXPECT_EQ(sequence.SceneAt(1).ValueOf(6), 20);
    EXPECT_EQ(sequence.SceneAt(1).time, 12u);
    if (c.scene >= 2)
      EXPECT_TRUE(sequence.SceneAt(1).generators.empty());
    else
      EXPECT_EQ(sequence.SceneAt(1).generators, sequence.SceneAt(0).generators);
  }
}

TEST(SequenceFileTest, DuplicateChannelsKeepTheFirstEntry) {
  // A version-2 scene with two version-2 statuses, both on channel 4 with values 1 then 2,
  // followed by time 20 and no generators.
  const Bytes scene = GoldenBytes()
                          .i32(2)
                          .i32(2)
                          .i32(4)
                          .i32(2)
                          .u8(1)
                          .u8(0)
                          .i32(0)
                          .u8(0)
                          .i32(0)
                          .i32(4)
                          .i32(2)
                          .u8(2)
                          .u8(0)
                          .i32(0)
                          .u8(0)
                          .i32(0)
                          .i32(20)
                          .i32(0);
  InStream in(scene);
  LuScene read;
  read.Read(in, true);
  // The second entry for channel 4 is dropped, neither merged nor overwriting the first.
  EXPECT_EQ(read.statuses.size(), 1u);
  EXPECT_EQ(read.ValueOf(4), 1);
}

TEST(SequenceFileTest, GeneratorsAreReplacedOnlyByACompleteGeneratorPart) {
  LuScene scene = sceneWith({{4, 1}});
  scene.generators.find(4)->enabled = true;
  OutStream out;
  scene.Write(out);
  Bytes cut = out.bytes();
  // Dropping the last 3 bytes cuts into the final field of the generator record and leaves the
  // status part whole.
  cut.resize(cut.size() - 3);

  LuScene read;
  read.generators.set(9, LuGenerator{});
  InStream in(cut);
  // The statuses are read, but the incomplete generator part must leave the scene's existing
  // generator on channel 9 in place.
  read.Read(in, true);
  EXPECT_EQ(read.ValueOf(4), 1);
  ASSERT_EQ(read.generators.size(), 1u);
  EXPECT_EQ(read.generators.at(0).first, 9);
}

TEST(SequenceFileTest, ABadGeneratorRecordStopsTheLoadAndKeepsTheStore) {
  TempDir dir;
  LuSeque store = sampleStore();
  const Bytes bad =
      GoldenBytes().tag("qv7 seq").i32(1).i32(1).i32(1).i32(2).i32(1).i32(1).i32(2).i32(0).i32(20).i32(1).i32(0).i32(7);
  writeBytes(dir / "sequences.qv7", bad);
  try {
    store.LoadSequences(dir / "sequences.qv7");
    ADD_FAILURE();
  } catch (const UnsupportedFormat& e) {
    EXPECT_STREQ(e.what(), "unsupported file format");
  }
  // The throw leaves the store's two sequences and its next number untouched.
  EXPECT_EQ(store.sequences.size(), 2u);
  EXPECT_EQ(store.nextSequenceNumber, 5);
}

}  // namespace
