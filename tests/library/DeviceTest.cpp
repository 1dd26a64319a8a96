/*
 * Pins the device-type file format. The default type and a fully populated richDevice are written
 * and compared with hand-built GoldenBytes, records written and then read come back equal and
 * byte-identical, and a legacy file without the tag is read with 8-bit strings and no per-record
 * versions. The helpers defaultDimmer, emptyValues and defaultWheel build the repeated sub-records
 * in the same order the writer emits them, and channelCount is checked against which functions are
 * active.
 */
#include <gtest/gtest.h>

#include "library/Device.h"
#include "library/RecordIo.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

GoldenBytes& defaultDimmer(GoldenBytes& g, std::u16string_view name = u"") {
  // Version 1, inactive, channel 1, on 0, off 0, name, min 0, max 255, no invert: the same layout
  // as the dimmer record in ChannelFunctionsTest.
  return g.i32(1).flag(false).i32(1).u8(0).u8(0).str16(name).u8(0).u8(255).flag(false);
}

// An empty channel-value list: a pair count of 0 and an inactive flag.
GoldenBytes& emptyValues(GoldenBytes& g) { return g.i32(0).flag(false); }

GoldenBytes& defaultWheel(GoldenBytes& g) {
  // Slot count 0, followed by the wheel's three dimmer records.
  g.i32(0);
  for (int i = 0; i < 3; ++i) defaultDimmer(g);
  return g;
}

TEST(DeviceTest, NewTypeHasTheDefaultNamesAndNoChannels) {
  const LuDevice device;
  EXPECT_EQ(device.intensity.name, "INTENSYWNOŚĆ");
  EXPECT_EQ(device.strobe.name, "STROBO");
  EXPECT_EQ(device.channelCount(), 0);
}

TEST(DeviceTest, ChannelCountIsTheHighestChannelOfAnyActiveFunction) {
  LuDevice device;
  device.reset.active = true;
  // Active flags alone do not make channels: an empty list has no highest channel.
  EXPECT_EQ(device.channelCount(), 0) << "an active but empty reset list uses no channel";
  device.shutter.active = true;
  device.shutter.channel = 3;
  EXPECT_EQ(device.channelCount(), 3);
  // A value on channel 12 does not count until lampOff itself is active.
  device.lampOff.set(12, 1);
  EXPECT_EQ(device.channelCount(), 3);
  device.lampOff.active = true;
  EXPECT_EQ(device.channelCount(), 12);
  EXPECT_EQ(richDevice().channelCount(), 20);
}

TEST(DeviceTest, DefaultTypeHasItsGoldenRecord) {
  LuDevice device;
  device.id = 5;
  device.name = "A";
  GoldenBytes g;
  // Tag, version 1, id 5, name, then 0 description lines and a 0-byte picture.
  g.tag("qv7 dev").i32(1).i32(5).str16(u"A").i32(0).i32(0);
  emptyValues(g);                                        // reset
  g.flag(false).i32(1).u8(0).u8(0);                      // shutter
  defaultDimmer(g, u"INTENSYWNOŚĆ");                     // intensity
  defaultDimmer(g, u"STROBO");                           // strobe
  emptyValues(emptyValues(emptyValues(g)));              // blackout, lamp on, lamp off
  // Inactive, eight-bit, and all four pan/tilt channels on 1, followed by its two control dimmers.
  g.flag(false).flag(true).i32(1).i32(1).i32(1).i32(1);  // pan/tilt
  defaultDimmer(defaultDimmer(g));
  defaultWheel(g);           // colour 1
  g.flag(false).flag(true);  // colour 2
  defaultDimmer(defaultDimmer(defaultDimmer(g)));
  for (int i = 0; i < 4; ++i) defaultWheel(g);   // gobo 1, 2, effect 1, 2
  for (int i = 0; i < 4; ++i) defaultDimmer(g);  // optic
  g.i32(0);                                      // dimmers
  EXPECT_EQ(deviceFileBytes(device), g.bytes());
}

TEST(DeviceTest, EveryFieldSurvivesWriteAndRead) {
  const LuDevice original = richDevice();
  const Bytes bytes = deviceFileBytes(original);
  const DeviceFile file = DeviceFile::read(bytes);
  EXPECT_TRUE(file.hasHeader);
  EXPECT_EQ(file.device, original);
  EXPECT_EQ(file.device.picture, original.picture);
  // Writing the read-back device again must give the same bytes, so the reader drops and
  // normalises nothing the writer emits.
  EXPECT_EQ(deviceFileBytes(file.device), bytes) << "written again byte for byte";
}

TEST(DeviceTest, LegacyDeviceFileHasNoVersionsAnd8BitStrings) {
  GoldenBytes g;
  // No tag or version: id 3, an 8-bit name, one description line and a picture block come first.
  g.i32(3).str8({'P', 'A', 'R', ' ', 0xA3, 0xB9, 'k', 'a'}).i32(1).str8({'o', 'p', 'i', 's'}).block({'B', 'M'});
  g.i32(1).i32(1).u8(50).flag(true);  // reset {1: 50}
  g.flag(true).i32(2).u8(255).u8(0);  // shutter on 2
  const auto legacyDimmer = [&](std::initializer_list<std::uint8_t> name) {
    g.flag(false).i32(1).u8(0).u8(0).str8(name).u8(0).u8(255).flag(false);
  };
  legacyDimmer({'D', 'i', 'm'});
  legacyDimmer({});
  for (int i = 0; i < 3; ++i) g.i32(0).flag(false);
  g.flag(false).flag(true).i32(1).i32(1).i32(1).i32(1);
  legacyDimmer({});
  legacyDimmer({});
  const auto legacyWheel = [&] {
    // One slot: its name, picture block and value 16, followed by the three control dimmers with
    // no version field.
    g.i32(1).str8({'R', 'e', 'd'}).block({1, 2}).i32(16);
    for (int i = 0; i < 3; ++i) legacyDimmer({});
  };
  legacyWheel();
  g.flag(false).flag(true);
  for (int i = 0; i < 3; ++i) legacyDimmer({});
  for (int i = 0; i < 4; ++i) legacyWheel();
  for (int i = 0; i < 4; ++i) legacyDimmer({});
  // One entry in the dimmer list; its intensity flag follows the dimmer record.
  g.i32(1);
  legacyDimmer({'A', 'u', 'x'});
  g.flag(true);

  const DeviceFile file = DeviceFile::read(g.bytes());
  EXPECT_FALSE(file.hasHeader);
  EXPECT_EQ(file.device.id, 3);
  EXPECT_EQ(file.device.name, "PAR Łąka");
  EXPECT_EQ(file.device.description, std::vector<std::string>{"opis"});
  EXPECT_EQ(file.device.reset.channelValues.at(1), 50);
  EXPECT_EQ(file.device.intensity.name, "Dim");
  EXPECT_EQ(file.device.gobo2.slots.at(0).name, "Red");
  EXPECT_EQ(file.device.gobo2.slots.at(0).value, 16);
  ASSERT_EQ(file.device.dimmers.entries.size(), 1u);
  EXPECT_EQ(file.device.dimmers.entries[0].name, "Aux");
  EXPECT_TRUE(file.device.dimmers.entries[0].intensity);
  // 2 comes from the active shutter on channel 2; the reset on 1 and the Aux entry on 1 count too
  // but are lower.
  EXPECT_EQ(file.device.channelCount(), 2);
}

}  // namespace
