/*
 * Pins down the binary cue file format: tagged files where each cue record and slot record carries
 * its own version, legacy untagged files with no versions at all, and the round trip through
 * SaveCues and LoadCues. Records are built field by field with GoldenBytes, so each version's
 * layout sits next to the values the reader must produce from it.
 */
#include <gtest/gtest.h>

#include "common/FileBytes.h"
#include "playback/engine/PlaybackTest.h"
#include "playback/engine/Seque.h"
#include "support/PlaybackSamples.h"
#include "support/TestFiles.h"

namespace {

class CueFileTest : public PlaybackTest {};

// Appends one slot record. A negative version writes no version field (the legacy form), and
// versions below 2 leave out the trailing intensity double. The fixed fields match
// LuSeqEngProp{sequence, -20, 4, true, true, intensity}.
GoldenBytes& slotRecord(GoldenBytes& bytes, std::int32_t version, std::int32_t sequence) {
  if (version >= 0) bytes.i32(version);
  bytes.i32(sequence).i32(-20).i32(4).flag(true).flag(true);
  if (version >= 2) bytes.f64(0.5);
  return bytes;
}

// A tagged cue record of the given version with one slot on sequence 2.
Bytes cueRecord(std::int32_t version) {
  GoldenBytes bytes;
  // Record version, cue number 6, and a slot count of 1.
  bytes.i32(version).i32(6).i32(1);
  slotRecord(bytes, 2, 2);
  // Version 1 stores generator amplitude and speed as integer percentages, so 150 and 50 must read
  // as 1.5 and 0.5. Versions 2 and later store doubles in the same order.
  if (version == 1) bytes.i32(150).i32(50);
  if (version >= 2) bytes.f64(0.7).f64(1.5);
  bytes.i32(-40);
  // From version 3 the name is 16-bit text; older records hold 8-bit bytes, which must read back
  // as the same name.
  if (version >= 3)
    bytes.str16(u"Łuk");
  else
    bytes.str8({0xA3, 'u', 'k'});
  // Only version 4 carries a cue intensity, so older records are expected to read as 1.0.
  if (version >= 4) bytes.f64(0.25);
  return bytes.bytes();
}

LuCue readCue(const Bytes& bytes, bool hasHeader) {
  InStream in(bytes);
  LuCue cue;
  cue.Read(in, hasHeader);
  EXPECT_FALSE(in.ended());
  return cue;
}

TEST_F(CueFileTest, EveryRecordVersionLoads) {
  struct Expected {
    std::int32_t version;
    double genAmplitude, genSpeed, intensity;
  };
  // Each row gives a record version and the generator amplitude, generator speed and intensity the
  // reader should produce from it.
  for (const Expected e : {Expected{1, 1.5, 0.5, 1.0}, {2, 0.7, 1.5, 1.0}, {3, 0.7, 1.5, 1.0}, {4, 0.7, 1.5, 0.25}}) {
    SCOPED_TRACE(e.version);
    const LuCue cue = readCue(cueRecord(e.version), true);
    EXPECT_EQ(cue.number, 6);
    EXPECT_DOUBLE_EQ(cue.genAmplitude, e.genAmplitude);
    EXPECT_DOUBLE_EQ(cue.genSpeed, e.genSpeed);
    EXPECT_DOUBLE_EQ(cue.appliedGenSpeed, e.genSpeed);
    // Reading a cue also sets the shared generator speed, so it must match the value in the
    // record.
    EXPECT_DOUBLE_EQ(sharedGenSpeed(), e.genSpeed);
    EXPECT_EQ(cue.intensity, e.intensity);
    EXPECT_EQ(cue.speed, -40);
    EXPECT_EQ(cue.appliedSpeed, -40);
    EXPECT_EQ(cue.name, "Łuk");
    EXPECT_EQ(cue.slotProps[0], (LuSeqEngProp{2, -20, 4, true, true, 0.5}));
    // Only one slot was written, so slot 1 keeps default properties.
    EXPECT_EQ(cue.slotProps[1], LuSeqEngProp{});
  }
}

TEST_F(CueFileTest, LegacyFileWithoutTagHasNoVersionsAnywhere) {
  GoldenBytes bytes;
  // In the untagged layout the fields are next cue number 12, cue count 1, cue number 3 and slot
  // count 1.
  bytes.i32(12).i32(1).i32(3).i32(1);
  // The legacy cue has an unversioned slot with no intensity, then speed 250 and an 8-bit name,
  // and no generator fields.
  slotRecord(bytes, -1, 2).i32(250).str8({'O', 'l', 'd'});
  const CuesFile file = CuesFile::read(bytes.bytes());
  EXPECT_FALSE(file.hasHeader);
  EXPECT_EQ(file.nextCueNumber, 12);
  ASSERT_EQ(file.cues.size(), 1u);
  const LuCue& cue = file.cues[0];
  EXPECT_EQ(cue.number, 3);
  // A slot without an intensity field gets 1.0, and the absent generator fields also default to
  // 1.0.
  EXPECT_EQ(cue.slotProps[0].intensity, 1.0);
  EXPECT_EQ(cue.slotProps[0].musicBits, 4);
  EXPECT_EQ(cue.genAmplitude, 1.0);
  EXPECT_EQ(cue.genSpeed, 1.0);
  EXPECT_EQ(cue.speed, 100);  // clamped on the way in
  EXPECT_EQ(cue.name, "Old");
}

TEST_F(CueFileTest, SlotsBeyondSixteenAreReadAndDropped) {
  GoldenBytes bytes;
  // Version 4, cue 1, with 18 slot records.
  bytes.i32(4).i32(1).i32(18);
  for (std::int32_t k = 1; k <= 18; ++k) slotRecord(bytes, 2, k);
  bytes.f64(1.0).f64(1.0).i32(0).str16(u"Wide").f64(1.0);
  const LuCue cue = readCue(bytes.bytes(), true);
  // Only sixteen slots are kept, but the reader must still consume the other two records to reach
  // the name.
  EXPECT_EQ(cue.slotProps[15].sequenceNumber, 16);
  EXPECT_EQ(cue.name, "Wide");
}

TEST_F(CueFileTest, SlotsOfVersionOneHaveNoIntensity) {
  GoldenBytes bytes;
  bytes.i32(4).i32(6).i32(2);
  slotRecord(bytes, 2, 1);
  // The second slot is version 1, so it has no intensity double, and the reader must not take the
  // cue's following double for it. Slot 0 keeps 0.5 and slot 1 gets 1.0.
  slotRecord(bytes, 1, 2);
  bytes.f64(1.0).f64(1.0).i32(0).str16(u"S").f64(1.0);
  const LuCue cue = readCue(bytes.bytes(), true);
  EXPECT_EQ(cue.slotProps[0].intensity, 0.5);
  EXPECT_EQ(cue.slotProps[1], (LuSeqEngProp{2, -20, 4, true, true, 1.0}));
}

TEST_F(CueFileTest, SaveAndLoadResolveSlotsAgainstTheSequences) {
  TempDir dir;
  LuSeque store = sampleStore();
  ASSERT_TRUE(store.SaveCues(dir / "cues.qv7"));
  LuSeque loaded;
  loaded.LoadCues(dir / "cues.qv7");  // before the sequences: every slot stays empty
  // An unresolved slot gets an engine with an empty sequence, but its slotProps keep sequence
  // number 1, so a later save can still write it.
  EXPECT_TRUE(loaded.FindCue(1)->engines[0].sequence->scenes.empty());
  EXPECT_EQ(loaded.FindCue(1)->slotProps[0].sequenceNumber, 1);

  loaded.sequences = store.sequences;
  loaded.sequences.erase(loaded.sequences.begin());  // sequence 1 is gone
  loaded.LoadCues(dir / "cues.qv7");
  EXPECT_EQ(loaded.nextCueNumber, 2);
  const LuCue& show = *loaded.FindCue(1);
  EXPECT_EQ(show.name, "Show");
  // Slot 0 referred to sequence 1, which is now missing, so its engine shows sequence number 0.
  EXPECT_EQ(show.engines[0].sequenceNumber, 0);
  const LuSeqEngine& head = show.engines[1];
  // The engine shares the store's sequence object rather than holding its own.
  EXPECT_EQ(head.sequence, store.FindSequence(2));
  EXPECT_EQ(head.speed, 30);
  EXPECT_TRUE(head.music);
  EXPECT_EQ(head.musicBits, 4u);
  EXPECT_EQ(head.slotIntensity, 0.5);
  EXPECT_EQ(head.cueIntensity, 0.8);
  EXPECT_EQ(show.genAmplitude, 0.5);
  EXPECT_EQ(show.genSpeed, 2.0);

  // Reading the saved file and encoding it again must reproduce the file byte for byte.
  const CuesFile written = CuesFile::read(*readFileBytes(dir / "cues.qv7"));
  EXPECT_EQ(written.toBytes(), *readFileBytes(dir / "cues.qv7"));
}

TEST_F(CueFileTest, CurrentRecordIsSpelledOut) {
  CuesFile file;
  file.nextCueNumber = 6;
  LuCue cue;
  cue.number = 6;
  cue.slotProps[0] = {2, -20, 4, true, true, 0.5};
  cue.genAmplitude = 0.7;
  cue.genSpeed = 1.5;
  cue.speed = -40;
  cue.name = "Łuk";
  cue.intensity = 0.25;
  file.cues = {cue};
  GoldenBytes expected;
  // The current layout is the tag, then the integers 1, 6 (next cue number) and 1 (cue count),
  // then record version 4, cue 6 and a count of 16. All sixteen slots are written even when they
  // are empty.
  expected.tag("qv7 cue").i32(1).i32(6).i32(1).i32(4).i32(6).i32(16);
  slotRecord(expected, 2, 2);
  // An empty slot is written as version 2, sequence 0, speed 0, music bits 1, flags true and
  // false, and intensity 1.0.
  for (int k = 1; k < 16; ++k) expected.i32(2).i32(0).i32(0).i32(1).flag(true).flag(false).f64(1.0);
  expected.f64(0.7).f64(1.5).i32(-40).str16(u"Łuk").f64(0.25);
  EXPECT_EQ(file.toBytes(), expected.bytes());
}

}  // namespace
