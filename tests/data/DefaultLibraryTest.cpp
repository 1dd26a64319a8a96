/*
 * Checks the built default fixture library. Ids and names must be unique, lastId must be the
 * highest id, and each listed kind of fixture needs at least one device. Every picture must be a
 * well-formed uncompressed 24-bit BMP. No two active functions of a type may share a channel, and
 * each channel lies in 1..channelCount. The helpers reduce a LuDevice to the predicates these
 * checks use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "library/Library.h"

namespace {

const std::filesystem::path kData = LUMETRA_BUILT_DATA;

LuLibrary defaultLibrary() {
  LuLibrary library;
  library.load(kData / "library.qv7");
  return library;
}

// Little-endian: bytes 36 00 00 00 give 54. The caller must ensure at + 3 is in range.
std::uint32_t field32(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
         std::uint32_t{bytes[at + 3]} << 24;
}

// An uncompressed 24-bit BMP whose header agrees with its size.
bool isBmp24(const Bytes& bytes) {
  // The 54-byte minimum comes first so every later field read stays inside the buffer. The size
  // field at offset 2 must equal the real length.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || field32(bytes, 2) != bytes.size()) return false;
  const std::uint32_t pixels = field32(bytes, 10);
  const std::uint32_t width = field32(bytes, 18);
  const std::uint32_t height = field32(bytes, 22);
  const std::uint32_t bits = std::uint32_t{bytes[28]} | std::uint32_t{bytes[29]} << 8;
  // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, stored as 16.
  const std::uint64_t rowBytes = (std::uint64_t{width} * 3 + 3) / 4 * 4;
  // Compression at offset 30 must be 0. A negative height read as unsigned fails the 4096 cap. The
  // pixel offset plus every padded row must fit in the file.
  return bits == 24 && field32(bytes, 30) == 0 && width > 0 && height > 0 && height < 4096 &&
         pixels + rowBytes * height <= bytes.size();
}

// The five single wheels; colour2 is handled on its own in functionChannels.
std::vector<const LuGobo*> wheelsOf(const LuDevice& type) {
  return {&type.colour1, &type.gobo1, &type.gobo2, &type.effect1, &type.effect2};
}

bool mixes(const LuDevice& type, bool rgb) { return type.colour2.active && type.colour2.rgb == rgb; }

bool hasDimmerNamed(const LuDevice& type, const std::string& name) {
  const auto& entries = type.dimmers.entries;
  return std::any_of(entries.begin(), entries.end(), [&](const LuDimm& entry) { return entry.name == name; });
}

// True only when the type has exactly that many dimmer entries, that many channels, and every
// entry is an intensity.
bool isDimmerPack(const LuDevice& type, std::size_t channels) {
  const auto& entries = type.dimmers.entries;
  return entries.size() == channels && type.channelCount() == static_cast<std::int32_t>(channels) &&
         std::all_of(entries.begin(), entries.end(), [](const LuDimm& entry) { return entry.intensity; });
}

// Every channel function that is in use, by the channel it drives; the fixed value lists are left
// out, as they are meant to reuse the channels of functions.
std::multimap<std::int32_t, std::string> functionChannels(const LuDevice& type) {
  // A multimap keeps duplicate channels, so a clash shows up as equal neighbouring keys.
  std::multimap<std::int32_t, std::string> channels;
  const auto add = [&](const LuShutter& function, const std::string& name) {
    if (function.active) channels.emplace(function.channel, name);
  };
  add(type.shutter, "shutter");
  add(type.intensity, "intensity");
  add(type.strobe, "strobe");
  if (type.panTilt.active) {
    channels.emplace(type.panTilt.panCoarse, "pan");
    channels.emplace(type.panTilt.tiltCoarse, "tilt");
    // Fine channels exist only on 16-bit pan/tilt.
    if (!type.panTilt.eightBit) {
      channels.emplace(type.panTilt.panFine, "pan fine");
      channels.emplace(type.panTilt.tiltFine, "tilt fine");
    }
    add(type.panTilt.control1, "pan/tilt control 1");
    add(type.panTilt.control2, "pan/tilt control 2");
  }
  for (const LuGobo* wheel : wheelsOf(type)) {
    // Controls of an inactive wheel are not counted.
    if (!wheel->wheel.active) continue;
    add(wheel->wheel, wheel->wheel.name);
    add(wheel->control1, wheel->control1.name);
    add(wheel->control2, wheel->control2.name);
  }
  // The three mixing colours are added without their own active check whenever colour mixing is
  // on.
  if (type.colour2.active)
    for (const LuDimmer* colour : {&type.colour2.colour1, &type.colour2.colour2, &type.colour2.colour3})
      channels.emplace(colour->channel, colour->name);
  for (const LuDimmer* optic : {&type.optic.optic1, &type.optic.optic2, &type.optic.optic3, &type.optic.optic4})
    add(*optic, optic->name);
  for (const LuDimm& entry : type.dimmers.entries) add(entry, entry.name);
  return channels;
}

TEST(DefaultLibraryTest, HoldsEveryKindOfFixtureAClubNeeds) {
  const LuLibrary library = defaultLibrary();
  // At least one device for each of the twelve kinds below.
  ASSERT_GE(library.count(), 12u);
  std::set<std::int32_t> ids;
  std::set<std::string> names;
  for (const auto& type : library.devices) {
    ids.insert(type->id);
    names.insert(type->name);
  }
  // Set sizes equal to the count prove there are no duplicate ids or names.
  EXPECT_EQ(ids.size(), library.count());
  EXPECT_EQ(names.size(), library.count());
  // rbegin is the largest id; the set is non-empty because of the count assert.
  EXPECT_EQ(library.lastId, *ids.rbegin());

  // A device may match several kinds. The two PAR kinds are told apart only by a dimmer named
  // "White".
  const std::pair<const char*, std::function<bool(const LuDevice&)>> kinds[] = {
      {"dimmer pack of 1", [](const LuDevice& t) { return isDimmerPack(t, 1); }},
      {"dimmer pack of 4", [](const LuDevice& t) { return isDimmerPack(t, 4); }},
      {"dimmer pack of 6", [](const LuDevice& t) { return isDimmerPack(t, 6); }},
      {"dimmer pack of 12", [](const LuDevice& t) { return isDimmerPack(t, 12); }},
      {"RGB LED PAR",
       [](const LuDevice& t) { return mixes(t, true) && !t.panTilt.active && !hasDimmerNamed(t, "White"); }},
      {"RGBW LED PAR", [](const LuDevice& t) { return mixes(t, true) && hasDimmerNamed(t, "White"); }},
      {"16-bit spot with colour and gobo wheels",
       [](const LuDevice& t) {
         return t.panTilt.active && !t.panTilt.eightBit && t.colour1.slots.size() >= 8 && t.gobo1.slots.size() >= 6;
       }},
      {"8-bit scanner", [](const LuDevice& t) { return t.panTilt.active && t.panTilt.eightBit; }},
      {"strobe", [](const LuDevice& t) { return t.strobe.active && t.channelCount() <= 2; }},
      {"fog machine with lamp lists",
       [](const LuDevice& t) { return t.lampOn.active && t.lampOff.active && !t.panTilt.active; }},
      {"colour changer", [](const LuDevice& t) { return t.colour1.wheel.active && !t.panTilt.active; }},
      {"moving-head wash with colour mixing", [](const LuDevice& t) { return t.panTilt.active && t.colour2.active; }},
  };
  for (const auto& kind : kinds)
    EXPECT_TRUE(std::any_of(library.devices.begin(), library.devices.end(),
                            [&](const auto& type) { return kind.second(*type); }))
        << "no " << kind.first;
}

TEST(DefaultLibraryTest, EveryIconAndWheelSlotIsA24BitBmp) {
  for (const auto& type : defaultLibrary().devices) {
    EXPECT_TRUE(isBmp24(type->picture)) << type->name;
    for (const LuGobo* wheel : wheelsOf(*type)) {
      if (wheel->wheel.active) {
        // An active wheel needs at least two slots. Slots are checked as BMPs even on inactive
        // wheels.
        EXPECT_GE(wheel->slots.size(), 2u) << type->name << " " << wheel->wheel.name;
      }
      for (const LuIcon& slot : wheel->slots) EXPECT_TRUE(isBmp24(slot.picture)) << type->name << " " << slot.name;
    }
  }
}

TEST(DefaultLibraryTest, NoTwoFunctionsOfATypeShareAChannel) {
  for (const auto& type : defaultLibrary().devices) {
    const auto channels = functionChannels(*type);
    for (auto it = channels.begin(); it != channels.end(); ++it) {
      EXPECT_GE(it->first, 1) << type->name << ": " << it->second;
      EXPECT_LE(it->first, type->channelCount()) << type->name << ": " << it->second;
      // Sorted keys put equal channels side by side; three functions on one channel report two
      // failures.
      if (const auto next = std::next(it); next != channels.end() && next->first == it->first)
        ADD_FAILURE() << type->name << ": " << it->second << " and " << next->second << " on channel " << it->first;
    }
  }
}

}  // namespace
