/*
 * Tests the fixture tables compiled into a module image: a 1024-byte channel attribute table at
 * byte 256 (default 0xC0), a 1024-byte distance table at byte 1280 (default 0), the channel flags
 * section and the pan/tilt fixture list. Only active 16-bit pan/tilt pairs change the first two
 * tables. The list records each pan/tilt fixture in club order with a name and two channel
 * indices, up to 256 entries. Fixture channel c at start s sits at table index s + c − 2.
 */
#include <gtest/gtest.h>

#include "module/image/ImageBytes.h"
#include "support/SampleData.h"

namespace {

using image_layout::Section;

LuDevice panTiltType(bool eightBit, std::int32_t panCoarse, std::int32_t panFine, std::int32_t tiltCoarse,
                     std::int32_t tiltFine) {
  LuDevice type;
  type.name = "Head";
  type.panTilt.active = true;
  type.panTilt.eightBit = eightBit;
  type.panTilt.panCoarse = panCoarse;
  type.panTilt.panFine = panFine;
  type.panTilt.tiltCoarse = tiltCoarse;
  type.panTilt.tiltFine = tiltFine;
  return type;
}

// The fixture takes the type just added, the last in the library.
void install(ShowDM& show, const LuDevice& type, std::int32_t start, const std::string& name) {
  show.library.add(type);
  LuClubDevice fixture = LuClubDevice::ofType(show.library.devices.back());
  fixture.start = start;
  fixture.name = name;
  show.club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
}

// A show with one cue, so the image compiles, over the fixtures the test installs.
ShowDM showWithCue() {
  ShowDM show;
  const auto sequence = show.store.AddSequence(sequenceWith("s", {sceneWith({{0, 1}})}));
  show.store.AddCue(cueWith("cue", {{0, sequence}}));
  return show;
}

TEST(FixtureTablesTest, WithoutSixteenBitPanTiltEveryChannelKeepsTheDefaults) {
  ShowDM show = showWithCue();
  install(show, panTiltType(true, 1, 2, 3, 4), 1, "Scanner");
  install(show, dimmerPack("Pack", 6), 20, "Pack");
  LuDevice inactive = panTiltType(false, 1, 2, 3, 4);
  inactive.panTilt.active = false;
  install(show, inactive, 40, "Off");
  const ModuleImage image = show.Compile(show.AllCues());
  // An 8-bit pan/tilt type, a dimmer pack and an inactive 16-bit type all leave both tables at
  // their defaults and the 256 bytes at 2304 zero.
  EXPECT_EQ(bytesAt(image, 256, 1024), std::vector<std::uint8_t>(1024, 0xC0));
  EXPECT_EQ(bytesAt(image, 1280, 1024), std::vector<std::uint8_t>(1024, 0));
  EXPECT_EQ(bytesAt(image, 2304, 256), std::vector<std::uint8_t>(256, 0));
}

struct PairCase {
  const char* name;
  std::int32_t start;
  std::int32_t panCoarse, panFine, tiltCoarse, tiltFine;
  // channel index, attribute, distance
  std::vector<std::tuple<std::size_t, std::uint8_t, std::uint8_t>> expected;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class FixtureTablesTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(FixtureTablesTest, CoarseAndFineHalvesOfAPairAreMarked) {
  const PairCase& c = GetParam();
  ShowDM show = showWithCue();
  install(show, panTiltType(false, c.panCoarse, c.panFine, c.tiltCoarse, c.tiltFine), c.start, "Head");
  const ModuleImage image = show.Compile(show.AllCues());
  std::vector<std::uint8_t> attributes(1024, 0xC0);
  std::vector<std::uint8_t> distances(1024, 0);
  // The expected cells start from the defaults, and only the listed channels change.
  for (const auto& [channel, attribute, distance] : c.expected) {
    attributes[channel] = attribute;
    distances[channel] = distance;
  }
  EXPECT_EQ(bytesAt(image, 256, 1024), attributes);
  EXPECT_EQ(bytesAt(image, 1280, 1024), distances);
}

// With fine after coarse, coarse keeps 0xC0 and fine gets 0x00; with fine before, coarse gets 0x40
// and fine 0x80. The distance is the gap between the halves: 516 − 512 = 4 in the third case. In
// the last case the tilt fine half falls at 1020 + 9 − 2 = 1027, past index 1023, so neither tilt
// half is marked.
INSTANTIATE_TEST_SUITE_P(
    ChannelPairs, FixtureTablesTest,
    ::testing::Values(
        PairCase{"FineRightAfterCoarse", 10, 1, 2, 3, 4, {{9, 0xC0, 1}, {10, 0x00, 1}, {11, 0xC0, 1}, {12, 0x00, 1}}},
        PairCase{"PanCoarse10Fine11", 1, 11, 12, 14, 13, {{10, 0xC0, 1}, {11, 0x00, 1}, {13, 0x40, 1}, {12, 0x80, 1}}},
        PairCase{"CoarseAboveFine", 513, 5, 1, 6, 2, {{516, 0x40, 4}, {512, 0x80, 4}, {517, 0x40, 4}, {513, 0x80, 4}}},
        // Halves outside the space (a damaged type) are left alone.
        PairCase{"OutsideTheSpace", 1020, 1, 2, 3, 9, {{1019, 0xC0, 1}, {1020, 0x00, 1}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FixtureTablesTest, ChannelFlagsMarkBlackoutAndIntensityChannels) {
  ShowDM show = showWithCue();
  show.library = sampleLibrary();
  show.club = sampleClub(show.library);
  // An inactive blackout list marks nothing.
  LuDevice pack = dimmerPack("Quiet", 2);
  pack.blackout.set(1, 0);
  pack.dimmers.entries[1].intensity = false;
  install(show, pack, 300, "Quiet");
  const ModuleImage image = show.Compile(show.AllCues());
  // 0x01 marks an intensity channel, and 0x81 one that is also on the blackout list.
  std::vector<std::uint8_t> flags(1024, 0);
  // The spots at 1 and 513: intensity and blackout on channel 6, an intensity dimmer on 19.
  for (const std::size_t base : {0, 512}) {
    flags[base + 5] = 0x81;
    flags[base + 18] = 0x01;
  }
  for (std::size_t channel = 100; channel <= 103; ++channel) flags[channel] = 0x01;
  // Channel 1 of the pack at 300 sits at index 299; its second dimmer, with intensity off, stays
  // 0.
  flags[299] = 0x01;
  EXPECT_EQ(bytesAt(image, sectionAt(image, Section::ChannelFlags), 1024), flags);
}

TEST(FixtureTablesTest, PanTiltFixturesAreListedInClubOrder) {
  ShowDM show = showWithCue();
  show.library = sampleLibrary();
  show.club = sampleClub(show.library);
  install(show, panTiltType(true, 2, 1, 1, 1), 700, "Skaner z bardzo długą nazwą, dłuższą niż 32");
  const ModuleImage image = show.Compile(show.AllCues());
  const std::uint32_t list = sectionAt(image, Section::PanTiltFixtures);
  // The three are the two sample spots and the installed scanner.
  EXPECT_EQ(le16(image, list), 3u);
  // Each entry is 36 bytes: a 32-byte NUL-padded name, then the pan-coarse and tilt-coarse indices
  // as 16-bit values.
  const auto name = [&](std::size_t entry) {
    const std::vector<std::uint8_t> bytes = bytesAt(image, list + 2 + 36 * entry, 32);
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(name(0), std::string("Spot lewy") + std::string(23, '\0'));
  EXPECT_EQ(le16(image, list + 2 + 32), 0u);
  EXPECT_EQ(le16(image, list + 2 + 34), 2u);
  EXPECT_EQ(name(1), std::string("Spot 2 ?") + std::string(24, '\0'));
  EXPECT_EQ(le16(image, list + 2 + 36 + 32), 512u);
  EXPECT_EQ(le16(image, list + 2 + 36 + 34), 514u);
  // A name over 32 encoded bytes is cut with no terminator.
  EXPECT_EQ(name(2), "Skaner z bardzo d\xB3ug\xB9 nazw\xB9, d\xB3u");
  EXPECT_EQ(le16(image, list + 2 + 72 + 32), 700u);
  // Pan coarse 2 gives 700 + 2 − 2 = 700, and tilt coarse 1 gives 699.
  EXPECT_EQ(le16(image, list + 2 + 72 + 34), 699u);
  // The list is the last section, so the image ends after its three entries.
  EXPECT_EQ(image.end, list + 2 + 3 * 36u);
}

TEST(FixtureTablesTest, PanTiltListStopsAt256Fixtures) {
  ShowDM show = showWithCue();
  show.library.add(panTiltType(true, 1, 1, 2, 2));
  for (int i = 0; i < 300; ++i) {
    LuClubDevice fixture = LuClubDevice::ofType(show.library.devices.back());
    // Fixtures are two channels apart: fixture i starts at 1 + 2i.
    fixture.start = 1 + 2 * i;
    show.club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
  }
  const ModuleImage image = show.Compile(show.AllCues());
  const std::uint32_t list = sectionAt(image, Section::PanTiltFixtures);
  EXPECT_EQ(le16(image, list), 256u);
  // Entry 255 starts at 511, so its pan coarse sits at 511 + 1 − 2 = 510.
  EXPECT_EQ(le16(image, list + 2 + 36 * 255 + 32), 510u);
  // The other 44 fixtures get no entry.
  EXPECT_EQ(image.end, list + 2 + 256 * 36u);
}

}  // namespace
