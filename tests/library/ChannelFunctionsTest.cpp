/*
 * Checks the channel-function types of a device type. It covers which channels each function
 * counts toward its highest channel, how a dimmer maps fader positions onto its min..max range and
 * back, and the 32-entry limit of the dimmer list. It also pins the byte layout of a dimmer record
 * with and without its version header, and how a channel-value map reads duplicate channels. The
 * GoldenBytes builders spell each record out field by field, so a change to a reader or writer
 * shows up here as a byte mismatch.
 */
#include <gtest/gtest.h>

#include "library/Chvalue.h"
#include "library/Colormix.h"
#include "library/Dimmer.h"
#include "library/Dimmers.h"
#include "library/Gobo.h"
#include "library/Optic.h"
#include "library/Pantilt.h"
#include "library/RecordIo.h"
#include "support/TestFiles.h"

namespace {

LuDimmer dimmerOn(int channel, bool active = true) {
  LuDimmer d;
  d.active = active;
  d.channel = channel;
  return d;
}

TEST(ChannelFunctionsTest, ChannelValuesStayInChannelOrder) {
  LuChValue values;
  // Channel 9 is set twice: the second set replaces the value instead of adding a pair, and the
  // pairs come back sorted by channel (3 before 9) whatever the insertion order.
  values.set(9, 1);
  values.set(3, 2);
  values.set(9, 3);
  ASSERT_EQ(values.count(), 2u);
  EXPECT_EQ(values.at(0), (LuChValue::Pair{3, 2}));
  EXPECT_EQ(values.at(1), (LuChValue::Pair{9, 3}));
  // at() past the last pair gives an empty result, not an error.
  EXPECT_FALSE(values.at(2));
  EXPECT_EQ(values.highestChannel(), 0) << "an inactive list uses no channel";
  values.active = true;
  EXPECT_EQ(values.highestChannel(), 9);
  values.remove(9);
  // Removing a channel that is not in the list changes nothing.
  values.remove(42);
  EXPECT_EQ(values.highestChannel(), 3);
}

TEST(ChannelFunctionsTest, HighestChannelFollowsEachFunctionsRule) {
  LuPanTilt panTilt;
  panTilt.active = true;
  panTilt.eightBit = false;
  panTilt.panCoarse = 1;
  panTilt.panFine = 2;
  panTilt.tiltCoarse = 3;
  panTilt.tiltFine = 4;
  EXPECT_EQ(panTilt.highestChannel(), 4);
  // With eightBit set, the fine channels (2 and 4) no longer count, so the highest is tiltCoarse
  // 3.
  panTilt.eightBit = true;
  EXPECT_EQ(panTilt.highestChannel(), 3);
  panTilt.control2 = dimmerOn(9, false);
  EXPECT_EQ(panTilt.highestChannel(), 9) << "the controls count even when inactive";
  panTilt.active = false;
  EXPECT_EQ(panTilt.highestChannel(), 0);

  LuGobo wheel;
  // The wheel's own dimmer gates the whole function, so even the active control1 on 8 does not
  // count while the wheel is inactive.
  wheel.wheel = dimmerOn(5, false);
  wheel.control1 = dimmerOn(8);
  EXPECT_EQ(wheel.highestChannel(), 0) << "a wheel without its channel is off";
  wheel.wheel.active = true;
  wheel.control2 = dimmerOn(12, false);
  EXPECT_EQ(wheel.highestChannel(), 8) << "only active controls count";

  LuColorMixer mixer;
  // For a mixer, the function's active flag decides, not the colour's own, so the inactive colour2
  // on 7 counts once the mixer is active.
  mixer.colour2 = dimmerOn(7, false);
  EXPECT_EQ(mixer.highestChannel(), 0);
  mixer.active = true;
  EXPECT_EQ(mixer.highestChannel(), 7);

  LuOptic optic;
  // Optics count one by one, by each optic's own flag: inactive optic3 on 11 is ignored, active
  // optic4 on 6 is not.
  optic.optic3 = dimmerOn(11, false);
  EXPECT_EQ(optic.highestChannel(), 0);
  optic.optic4 = dimmerOn(6);
  EXPECT_EQ(optic.highestChannel(), 6);

  LuDimmers dimmers;
  EXPECT_EQ(dimmers.highestChannel(), 0);
  LuDimm inactive;
  inactive.channel = 14;
  dimmers.entries = {inactive, inactive};
  dimmers.entries[1].channel = 3;
  EXPECT_EQ(dimmers.highestChannel(), 14) << "entries count whatever their active flag";
}

TEST(ChannelFunctionsTest, FaderPositionsMapOntoTheDimmerRange) {
  struct Case {
    int min, max;
    bool invert;
    int position, value;
  };
  const Case cases[] = {
      {20, 200, false, 0, 20}, {20, 200, false, 255, 200}, {20, 200, false, 128, 110},
      {20, 200, true, 0, 200}, {20, 200, true, 255, 20},   {255, 0, false, 255, 0},
      {255, 0, false, 0, 255}, {0, 255, false, 77, 77},    {10, 10, false, 200, 10},
  };
  for (const Case& c : cases) {
    LuDimmer d;
    d.min = static_cast<std::uint8_t>(c.min);
    d.max = static_cast<std::uint8_t>(c.max);
    d.invert = c.invert;
    EXPECT_EQ(d.valueAt(static_cast<std::uint8_t>(c.position)), c.value) << c.min << ".." << c.max << " invert " << c.invert << " @" << c.position;
  }
}

TEST(ChannelFunctionsTest, PositionOfInvertsTheMapping) {
  LuDimmer d;
  d.min = 20;
  d.max = 200;
  // The inverse of the 128 → 110 case gives (110−20)·255/180 = 127.5 and comes back as 127, so the
  // round trip can lose one step.
  EXPECT_EQ(d.positionOf(110), 127);
  EXPECT_EQ(d.positionOf(200), 255);
  d.invert = true;
  EXPECT_EQ(d.positionOf(200), 0);
  d.max = 20;
  // With min and max both 20, no position can be worked out, so an empty result is returned and
  // the caller leaves the fader where it is.
  EXPECT_FALSE(d.positionOf(20)) << "a fader over an empty range keeps its position";
}

TEST(ChannelFunctionsTest, DimmerListTakesAtMost32Entries) {
  LuDimmers dimmers;
  LuDimm entry;
  for (int i = 0; i < 32; ++i) EXPECT_TRUE(dimmers.add(entry));
  EXPECT_TRUE(dimmers.entries.back().active) << "add activates the entry";
  EXPECT_FALSE(dimmers.add(entry));
  EXPECT_EQ(dimmers.entries.size(), 32u);
  // An index past the end is ignored, so only the removeAt(0) call shrinks the list.
  dimmers.removeAt(40);
  dimmers.removeAt(0);
  EXPECT_EQ(dimmers.entries.size(), 31u);
}

TEST(ChannelFunctionsTest, DimmerRecordHasItsGoldenBytes) {
  LuDimmer d = dimmerOn(3);
  d.onValue = 1;
  d.offValue = 2;
  d.name = "Zoom";
  d.min = 10;
  d.max = 250;
  d.invert = true;
  OutStream out;
  writeRecord(out, d);
  EXPECT_EQ(out.bytes(),
            GoldenBytes().i32(1).flag(true).i32(3).u8(1).u8(2).str16(u"Zoom").u8(10).u8(250).flag(true).bytes());
}

TEST(ChannelFunctionsTest, DimmerRecordWithoutHeaderHasNoVersionAndAn8BitName) {
  // The same record without the leading version, with the name stored in 8 bits. The trailing byte
  // 0xEE lies outside the record.
  const Bytes legacy = GoldenBytes()
                           .flag(true)
                           .i32(4)
                           .u8(0)
                           .u8(0)
                           .str8({0x9C, 'w', 'i', 'a', 't', 0xB3, 'o'})
                           .u8(0)
                           .u8(255)
                           .flag(false)
                           .u8(0xEE)
                           .bytes();
  InStream in(legacy);
  LuDimmer d;
  readRecord(in, d, false);
  EXPECT_EQ(d.channel, 4);
  EXPECT_EQ(d.name, "światło");
  // One byte left proves the reader stops right after the invert flag and does not read past the
  // record.
  EXPECT_EQ(in.remaining(), 1u);
}

TEST(ChannelFunctionsTest, ChannelValueMapKeepsTheFirstOfTwoEqualChannels) {
  // A count of 3 pairs with channel 5 twice: the first value (1) stays and the later 7 is dropped,
  // and the active flag follows the pairs.
  const Bytes bytes = GoldenBytes().i32(3).i32(5).u8(1).i32(2).u8(9).i32(5).u8(7).flag(true).bytes();
  InStream in(bytes);
  LuChValue values;
  readRecord(in, values, true);
  EXPECT_EQ(values.channelValues, (std::map<std::int32_t, std::uint8_t>{{2, 9}, {5, 1}}));
  EXPECT_TRUE(values.active);
}

}  // namespace
