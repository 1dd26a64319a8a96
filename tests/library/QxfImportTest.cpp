/*
 * Checks importQxfMode, which maps one mode of a parsed QXF definition onto a device type. Each
 * channel goes to a fixed function, such as intensity, the colour mixer, pan/tilt, shutter,
 * strobe, wheels or optics, or else to the list of dimmers entries. The import also carries a
 * report with one line per channel saying what it became, plus a summary line when some channels
 * got no entry. Channel numbers in the device and the report are one-based, while the file's are
 * zero-based. Modes that no device type can hold are refused with a reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/ColourPicture.h"
#include "library/QxfImport.h"
#include "support/QxfSamples.h"

namespace {

// The dimmer sample's only mode channel line. Tests edit the sample by replacing this exact text,
// so it must match the sample character for character.
const std::string kDimmerModeChannel = "  <Channel Number=\"0\">Intensity</Channel>\n";

// A parse failure is recorded as a test failure, but an empty definition is still returned, so the
// calling test keeps running and fails on its own checks instead of crashing.
QxfDefinition definitionOf(const std::string& text) {
  auto definition = parseQxf(text);
  EXPECT_TRUE(definition) << (definition ? "" : definition.error().sourceText());
  return definition ? *definition : QxfDefinition();
}

// Modes are looked up by exact name. A missing mode falls back to index 0 after recording the
// failure, and a refused import yields an empty QxfImport.
QxfImport imported(const std::string& text, const char* mode) {
  const QxfDefinition definition = definitionOf(text);
  const auto index = findQxfMode(definition, mode);
  EXPECT_TRUE(index) << mode;
  auto result = importQxfMode(definition, index.value_or(0), "sample.qxf");
  EXPECT_TRUE(result) << (result ? "" : result.error().sourceText());
  return result ? *result : QxfImport();
}

std::vector<std::string> reportOf(const QxfImport& import) {
  std::vector<std::string> lines;
  for (const UserMessage& line : import.report) lines.push_back(line.sourceText());
  return lines;
}

// The expected shape of a channel the import assigned: active, with the one-based channel and the
// file's channel name, and every other field left at its default.
LuDimmer dimmer(std::int32_t channel, std::string name) {
  LuDimmer d;
  d.active = true;
  d.channel = channel;
  d.name = std::move(name);
  return d;
}

// LuDimm extends LuDimmer. The cast assigns only the shared part, and then the entry's own
// intensity flag is set.
LuDimm entry(std::int32_t channel, std::string name, bool intensity = false) {
  LuDimm d;
  static_cast<LuDimmer&>(d) = dimmer(channel, std::move(name));
  d.intensity = intensity;
  return d;
}

// Each slot becomes name@value, so a whole wheel compares as one readable vector.
std::vector<std::string> slotNames(const LuGobo& wheel) {
  std::vector<std::string> names;
  for (const LuIcon& slot : wheel.slots) names.push_back(slot.name + "@" + std::to_string(slot.value));
  return names;
}

TEST(QxfImportTest, ADimmerBecomesTheIntensity) {
  const QxfImport import = imported(kQxfDimmer, "1 channel");
  EXPECT_EQ(reportOf(import), std::vector<std::string>{"Channel 1 \"Intensity\": intensity"});
  EXPECT_EQ(import.device.intensity, dimmer(1, "Intensity"));
  EXPECT_EQ(import.device.name, "Generic Dimmer");
  // The description holds the full name, the mode with its channel count, and the source file name
  // passed to importQxfMode.
  EXPECT_EQ(import.device.description,
            (std::vector<std::string>{"Generic Dimmer", "Mode: 1 channel (1 channel)", "Imported from sample.qxf"}));
  EXPECT_EQ(import.device.channelCount(), 1);
  EXPECT_FALSE(import.device.strobe.active);
  EXPECT_TRUE(import.device.dimmers.entries.empty());
}

TEST(QxfImportTest, AnRgbwParMixesRedGreenBlueAndKeepsWhiteAsAnEntry) {
  // Red, green and blue fill the colour mixer in that order. White has no place in an RGB mixer,
  // so it becomes the first dimmers entry. With no dimmer channel in this mode, intensity stays
  // inactive.
  const QxfImport four = imported(kQxfRgbwPar, "4 channel");
  EXPECT_EQ(reportOf(four), (std::vector<std::string>{
                                "Channel 1 \"Red\": colour mixer, red",
                                "Channel 2 \"Green\": colour mixer, green",
                                "Channel 3 \"Blue\": colour mixer, blue",
                                "Channel 4 \"White\": dimmers entry 1",
                            }));
  const LuColorMixer& mixer = four.device.colour2;
  EXPECT_TRUE(mixer.active);
  EXPECT_TRUE(mixer.rgb);
  EXPECT_EQ(mixer.colour1, dimmer(1, "Red"));
  EXPECT_EQ(mixer.colour2, dimmer(2, "Green"));
  EXPECT_EQ(mixer.colour3, dimmer(3, "Blue"));
  EXPECT_EQ(four.device.dimmers.entries, std::vector<LuDimm>{entry(4, "White")});
  EXPECT_FALSE(four.device.intensity.active);
  EXPECT_EQ(four.device.channelCount(), 4);
}

TEST(QxfImportTest, AnRgbwParsLongModeAddsShutterStrobeAndWheels) {
  const QxfImport eight = imported(kQxfRgbwPar, "8 channel");
  EXPECT_EQ(reportOf(eight), (std::vector<std::string>{
                                 "Channel 1 \"Dimmer\": intensity",
                                 "Channel 2 \"Red\": colour mixer, red",
                                 "Channel 3 \"Green\": colour mixer, green",
                                 "Channel 4 \"Blue\": colour mixer, blue",
                                 "Channel 5 \"White\": dimmers entry 1",
                                 "Channel 6 \"Strobe\": shutter (open 8, closed 2); strobe 11-255, off 8",
                                 "Channel 7 \"Colour macros\": Color 1, slots: 6",
                                 "Channel 8 \"Program\": Effect 1, slots: 2",
                             }));
  const LuDevice& type = eight.device;
  // LuShutter is compared against the report's values: channel 6, open 8, closed 2.
  EXPECT_EQ(type.shutter, (LuShutter{true, 6, 8, 2}));
  LuDimmer strobe = dimmer(6, "Strobe");
  // The strobe uses the same channel 6, limited to the strobing range starting at 11, with 8 as
  // its off value, as the report line says.
  strobe.min = 11;
  strobe.offValue = 8;
  EXPECT_EQ(type.strobe, strobe);
  EXPECT_EQ(type.colour1.wheel, dimmer(7, "Colour macros"));
  EXPECT_EQ(slotNames(type.colour1), (std::vector<std::string>{"No function@7", "Red@23", "Green@39", "Blue@55",
                                                               "Red / blue@71", "Colour fade@167"}));
  // A slot with no colour, such as No function, gets no picture. A two-colour slot gets a picture
  // built from both colours.
  EXPECT_TRUE(type.colour1.slots[0].picture.empty());
  EXPECT_EQ(type.colour1.slots[1].picture, colourPicture({255, 0, 0}));
  EXPECT_EQ(type.colour1.slots[4].picture, colourPicture({255, 0, 0}, {0, 0, 255}));
  EXPECT_EQ(slotNames(type.effect1), (std::vector<std::string>{"No function@63", "Auto program@191"}));
  EXPECT_EQ(type.channelCount(), 8);
}

TEST(QxfImportTest, AMovingHeadsStandardModeIsEightBit) {
  const QxfImport standard = imported(kQxfMovingHead, "Standard");
  EXPECT_EQ(reportOf(standard), (std::vector<std::string>{
                                    "Channel 1 \"Pan\": pan",
                                    "Channel 2 \"Tilt\": tilt",
                                    "Channel 3 \"Pan/Tilt speed\": Controller 1 - Pan/Tilt",
                                    "Channel 4 \"Dimmer\": intensity",
                                    "Channel 5 \"Shutter\": shutter (open 11, closed 3); strobe 16-131, off 11",
                                    "Channel 6 \"Colour wheel\": Color 1, slots: 5",
                                    "Channel 7 \"Gobo wheel\": Gobo 1, slots: 5",
                                    "Channel 8 \"Gobo rotation\": Gobo 1, Controller 1",
                                    "Channel 9 \"Prism\": Effect 1, slots: 2",
                                    "Channel 10 \"Control\": lamp on 104, lamp off 114, reset 204",
                                }));
  const LuPanTilt& panTilt = standard.device.panTilt;
  EXPECT_TRUE(panTilt.active);
  // Standard mode has no fine channels, so pan/tilt is eight-bit and only the coarse channels are
  // set.
  EXPECT_TRUE(panTilt.eightBit);
  EXPECT_EQ(panTilt.panCoarse, 1);
  EXPECT_EQ(panTilt.tiltCoarse, 2);
  // The speed channel becomes pan/tilt's first control.
  EXPECT_EQ(panTilt.control1, dimmer(3, "Pan/Tilt speed"));
  EXPECT_EQ(standard.device.channelCount(), 10);
}

TEST(QxfImportTest, AMovingHeadsExtendedModeIsSixteenBitWithWheelsPrismAndOptics) {
  const QxfImport extended = imported(kQxfMovingHead, "Extended");
  EXPECT_EQ(reportOf(extended),
            (std::vector<std::string>{
                "Channel 1 \"Pan\": pan",
                "Channel 2 \"Pan fine\": pan fine (16-bit)",
                "Channel 3 \"Tilt\": tilt",
                "Channel 4 \"Tilt fine\": tilt fine (16-bit)",
                "Channel 5 \"Pan/Tilt speed\": Controller 1 - Pan/Tilt",
                "Channel 6 \"Dimmer\": intensity",
                "Channel 7 \"Dimmer fine\": dimmers entry 1 (a device type's intensity has no 16-bit partner)",
                "Channel 8 \"Shutter\": shutter (open 11, closed 3); strobe 16-131, off 11",
                "Channel 9 \"Colour wheel\": Color 1, slots: 5",
                "Channel 10 \"Gobo wheel\": Gobo 1, slots: 5",
                "Channel 11 \"Gobo rotation\": Gobo 1, Controller 1",
                "Channel 12 \"Rotating gobo wheel\": Gobo 2, slots: 3",
                "Channel 13 \"Prism\": Effect 1, slots: 2",
                "Channel 14 \"Prism rotation\": Effect 1, Controller 1",
                "Channel 15 \"Focus\": Optic 1",
                "Channel 16 \"Zoom\": Optic 2",
                "Channel 17 \"Iris\": Optic 3",
                "Channel 18 \"Frost\": Optic 4",
                "Channel 19 \"Control\": lamp on 104, lamp off 114, reset 204",
                "Channel 20 \"Macro speed\": dimmers entry 2",
            }));
  const LuDevice& type = extended.device;
  // Because fine channels are present, pan/tilt is sixteen-bit, and each coarse channel is
  // directly followed by its fine partner.
  EXPECT_FALSE(type.panTilt.eightBit);
  EXPECT_EQ((std::vector{type.panTilt.panCoarse, type.panTilt.panFine, type.panTilt.tiltCoarse, type.panTilt.tiltFine}),
            (std::vector{1, 2, 3, 4}));
  // Dimmer fine cannot pair with intensity, and Macro speed has no function, so both go to the
  // dimmers list in channel order.
  EXPECT_EQ(type.dimmers.entries, (std::vector<LuDimm>{entry(7, "Dimmer fine"), entry(20, "Macro speed")}));
  // The overlapping range is left out; rotations are no slots.
  EXPECT_EQ(slotNames(type.colour1),
            (std::vector<std::string>{"White@4", "Red@14", "Blue@24", "Green@34", "Red / green@44"}));
  EXPECT_EQ(type.colour1.slots[0].picture, colourPicture({255, 255, 255}));
  EXPECT_EQ(slotNames(type.gobo1),
            (std::vector<std::string>{"Open@3", "Dots@11", "Star@19", "Ring@27", "Dots shake@95"}));
  // Gobo slots carry no colour, so none of them gets a picture.
  for (const LuIcon& slot : type.gobo1.slots) EXPECT_TRUE(slot.picture.empty()) << slot.name;
  EXPECT_EQ(type.gobo1.control1, dimmer(11, "Gobo rotation"));
  EXPECT_EQ(slotNames(type.gobo2), (std::vector<std::string>{"Open@7", "Leaves@23", "Flames@39"}));
  EXPECT_EQ(type.effect1.control1, dimmer(14, "Prism rotation"));
  EXPECT_EQ(type.optic.optic4, dimmer(18, "Frost"));
  // The control channel's lamp-on, lamp-off and reset values are stored as commands that set
  // channel 19 to that value.
  EXPECT_EQ(type.lampOn.channelValues, (std::map<std::int32_t, std::uint8_t>{{19, 104}}));
  EXPECT_EQ(type.lampOff.channelValues, (std::map<std::int32_t, std::uint8_t>{{19, 114}}));
  EXPECT_EQ(type.reset.channelValues, (std::map<std::int32_t, std::uint8_t>{{19, 204}}));
  EXPECT_TRUE(type.lampOn.active && type.lampOff.active && type.reset.active);
  EXPECT_EQ(type.channelCount(), 20);
}

TEST(QxfImportTest, ABarsFurtherHeadsFollowAsDimmersEntries) {
  const QxfImport bar = imported(kQxfLedBar, "14 channel");
  std::vector<std::string> expected{
      "Channel 1 \"Master dimmer\": intensity",   "Channel 2 \"Strobe\": strobe 0-255, off 0",
      "Channel 3 \"Red 1\": colour mixer, red",   "Channel 4 \"Green 1\": colour mixer, green",
      "Channel 5 \"Blue 1\": colour mixer, blue",
  };
  std::vector<LuDimm> entries;
  // Heads 2-4 each hold three colours on consecutive channels. With size%3 picking the colour,
  // head 2 lands at 6-8 and head 4 at 12-14. The entry number is the list size after the push,
  // running from 1 to 9.
  for (int head = 2; head <= 4; ++head) {
    for (const char* colour : {"Red", "Green", "Blue"}) {
      const int channel = 3 * head + static_cast<int>(entries.size() % 3);
      const std::string name = std::string(colour) + " " + std::to_string(head);
      entries.push_back(entry(channel, name));
      expected.push_back("Channel " + std::to_string(channel) + " \"" + name + "\": dimmers entry " +
                         std::to_string(entries.size()) + " (a head after the first)");
    }
  }
  EXPECT_EQ(reportOf(bar), expected);
  EXPECT_EQ(bar.device.dimmers.entries, entries);
  // This full-range strobe matches dimmer(2, "Strobe") unchanged, unlike the RGBW par's strobe,
  // whose min and off value had to be set.
  EXPECT_EQ(bar.device.strobe, dimmer(2, "Strobe"));
  EXPECT_EQ(bar.device.channelCount(), 14);

  const QxfImport oneHead = imported(kQxfLedBar, "3 channel");
  // With a single head, the three channels fill the colour mixer.
  EXPECT_TRUE(oneHead.device.colour2.active);
  EXPECT_EQ(oneHead.device.channelCount(), 3);
}

TEST(QxfImportTest, AFogMachinesChannelsOfOtherOrUnknownGroupsBecomeEntries) {
  // Fan speed and Timer belong to no group with a fixed function, so they become entries in
  // channel order.
  const QxfImport fog = imported(kQxfFogMachine, "3 channel");
  EXPECT_EQ(reportOf(fog), (std::vector<std::string>{
                               "Channel 1 \"Fog\": intensity",
                               "Channel 2 \"Fan speed\": dimmers entry 1",
                               "Channel 3 \"Timer\": dimmers entry 2",
                           }));
  EXPECT_EQ(fog.device.dimmers.entries, (std::vector<LuDimm>{entry(2, "Fan speed"), entry(3, "Timer")}));
  EXPECT_EQ(fog.device.channelCount(), 3);
  EXPECT_EQ(imported(kQxfFogMachine, "1 channel").device.channelCount(), 1);
}

// 40 channels without a function: 31 entries, the 32nd takes channel 40 so the type still
// occupies all 40, and the report names the channels that got none.
TEST(QxfImportTest, TheDimmersListKeepsThirtyTwoEntriesAndTheHighestChannel) {
  // Channels 1-31 take entries 1-31, channels 32-39 get none, and channel 40 takes the 32nd entry,
  // so channelCount stays 40. The report has 40 channel lines plus one summary, which puts channel
  // 32 at report[31].
  const QxfImport many = imported(qxfOfChannels(40, "Nothing"), "All");
  const auto& entries = many.device.dimmers.entries;
  ASSERT_EQ(entries.size(), 32u);
  EXPECT_EQ(entries[30].channel, 31);
  EXPECT_EQ(entries[31].channel, 40);
  EXPECT_EQ(many.device.channelCount(), 40);
  const std::vector<std::string> report = reportOf(many);
  ASSERT_EQ(report.size(), 41u);
  EXPECT_EQ(report[31], "Channel 32 \"Channel 32\": no entry: the dimmers list is full");
  EXPECT_EQ(report[39], "Channel 40 \"Channel 40\": dimmers entry 32");
  EXPECT_EQ(report[40], "Channels without a dimmers entry (the list holds 32): 32, 33, 34, 35, 36, 37, 38, 39");
}

TEST(QxfImportTest, TheNameIsCutToThirtyTwoCharactersAndTheDefaultModeIsTheLargest) {
  std::string text = kQxfMovingHead;
  // The 32-character cut falls before the non-ASCII letters: "Testlight Spot 250 16-bit with a" is
  // exactly 32 characters. The first description line keeps the full name.
  text.replace(text.find("Spot 250 16-bit"), 15, "Spot 250 16-bit with a very long model name żółć");
  const QxfDefinition definition = definitionOf(text);
  // Extended has 20 channels against Standard's 10, so it is the largest mode and the default.
  EXPECT_EQ(definition.modes[largestQxfMode(definition)].name, "Extended");
  const auto import = importQxfMode(definition, largestQxfMode(definition), "spot.qxf");
  ASSERT_TRUE(import);
  EXPECT_EQ(import->device.name, "Testlight Spot 250 16-bit with a");
  EXPECT_EQ(import->device.description[0], "Testlight Spot 250 16-bit with a very long model name żółć");
  // Mode names are matched exactly, so a lowercase name finds nothing.
  EXPECT_FALSE(findQxfMode(definition, "extended"));
}

TEST(QxfImportTest, ModesATypeCannotHoldAreRefusedWithTheirReason) {
  // 257 channels is one more than a device type addresses, so the mode is refused, while 256 is
  // accepted.
  const QxfDefinition tooLong = definitionOf(qxfOfChannels(257, "Intensity"));
  const auto refused = importQxfMode(tooLong, 0, "long.qxf");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().sourceText(),
            "A device type addresses at most 256 channels; this mode has more: \"All\" (257)");
  EXPECT_TRUE(importQxfMode(definitionOf(qxfOfChannels(256, "Intensity")), 0, "full.qxf"));

  std::string empty = kQxfDimmer;
  // Removing the only channel line leaves the mode empty, which is refused.
  empty.replace(empty.find(kDimmerModeChannel), kDimmerModeChannel.size(), "");
  const auto none = importQxfMode(definitionOf(empty), 0, "empty.qxf");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().sourceText(), "The mode has no channels: \"1 channel\"");
}

// A mode may skip numbers or name channels the file lacks; the type still occupies them all.
TEST(QxfImportTest, GapsAndUnknownChannelsInAModeStillCount) {
  std::string text = kQxfDimmer;
  // This adds a channel at zero-based number 3 that is named but not defined in the file, plus a
  // second channel at number 0. Numbers 1 and 2 are left unnamed.
  text.replace(
      text.find(kDimmerModeChannel), kDimmerModeChannel.size(),
      kDimmerModeChannel + "  <Channel Number=\"3\">Missing</Channel>\n  <Channel Number=\"0\">Twice</Channel>\n");
  const QxfImport import = [&] {
    const auto result = importQxfMode(definitionOf(text), 0, "gaps.qxf");
    return result ? *result : QxfImport();
  }();
  // Numbers 1 and 2 become channels 2 and 3, each with an entry and no name in the report. The
  // duplicate at number 0 gets no line of its own, and the highest number makes channelCount 4.
  EXPECT_EQ(reportOf(import), (std::vector<std::string>{
                                  "Channel 1 \"Intensity\": intensity",
                                  "Channel 2: dimmers entry 1 (the mode names no channel here)",
                                  "Channel 3: dimmers entry 2 (the mode names no channel here)",
                                  "Channel 4 \"Missing\": dimmers entry 3 (not defined in the file)",
                              }));
  // An entry for a gap is named after its channel number.
  EXPECT_EQ(import.device.dimmers.entries[0], entry(2, "Channel 2"));
  EXPECT_EQ(import.device.channelCount(), 4);
}

}  // namespace
