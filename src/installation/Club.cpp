/*
 * Holds the installed fixtures as shared pointers and checks the patch against one count per
 * channel of how many fixtures cover it. isRangeFree and findFreeAddress test candidate ranges
 * against that count and refuse any range that crosses a 512-channel universe. addFixtures
 * installs each fixture at the next free address and places its icon in rows. Saving writes a tag,
 * version 1, a count and the fixture records. Loading reattaches each record to its library type
 * by id.
 */
#include "installation/Club.h"

#include <algorithm>

#include "common/FileBytes.h"
#include "common/FileMessages.h"
#include "installation/IconSize.h"
#include "library/RecordIo.h"

namespace {

constexpr std::int64_t kLastChannel = kDmxChannels - 1;

// The 0-based channels [first, last] of a fixture, clipped to the output.
void forEachChannel(std::int64_t first, std::int64_t last, auto&& visit) {
  // Both ends are clamped rather than rejected, so first -2 and last 3 visit channels 0 to 3.
  for (std::int64_t i = std::max<std::int64_t>(first, 0); i <= std::min(last, kLastChannel); ++i)
    visit(static_cast<std::size_t>(i));
}

}  // namespace

LuClubDevice LuClubDevice::ofType(std::shared_ptr<LuDevice> type) {
  LuClubDevice fixture;
  fixture.typeId = type ? type->id : 0;
  fixture.type = std::move(type);
  return fixture;
}

std::shared_ptr<LuClubDevice> LuClub::at(std::size_t index) const {
  return index < fixtures.size() ? fixtures[index] : nullptr;
}

const LuDevice& LuClub::typeOf(const LuClubDevice& fixture) {
  static const LuDevice none;
  return fixture.type ? *fixture.type : none;
}

LuClub::Usage LuClub::usage() const {
  Usage counters{};
  for (const auto& fixture : fixtures) {
    const std::int64_t first = std::int64_t{fixture->start} - 1;
    forEachChannel(first, first + fixture->channelCount() - 1, [&](std::size_t i) { ++counters[i]; });
  }
  return counters;
}

bool LuClub::isRangeFree(bool isNew, std::int32_t oldStart, std::int32_t newStart, std::int32_t n) const {
  if (n <= 0) return true;
  Usage counters = usage();
  if (!isNew) {
    const std::int64_t first = std::int64_t{oldStart} - 1;
    // Editing an existing fixture clears its old range first, so the fixture being moved does not
    // count against itself. A new fixture has no old range.
    forEachChannel(first, first + n - 1, [&](std::size_t i) { counters[i] = 0; });
  }
  const std::int64_t first = std::int64_t{newStart} - 1;
  const std::int64_t last = first + n - 1;
  // A range must sit inside one universe. newStart 510 with n 4 gives channels 509 to 512, and 509
  // / 512 = 0 but 512 / 512 = 1, so it is refused.
  if (first < 0 || last > kLastChannel || first / kUniverseSize != last / kUniverseSize) return false;
  for (std::int64_t i = first; i <= last; ++i)
    if (counters[static_cast<std::size_t>(i)] != 0) return false;
  return true;
}

std::int32_t LuClub::findFreeAddress(const LuDevice& type, std::int32_t hint) const {
  const std::int64_t n = type.channelCount();
  const Usage counters = usage();
  for (std::int64_t a = std::max<std::int64_t>(std::int64_t{hint} - 1, 0); a < kDmxChannels; ++a) {
    if (counters[static_cast<std::size_t>(a)] != 0) continue;
    // run counts the free channels from a onward. A start whose range would cross into the next
    // universe fails, and the scan goes on from a + 1. With n 4 and channels from 509 onward free,
    // starts 509 to 511 fail and a = 512 returns address 513.
    std::int64_t run = 0;
    while (a + run < kDmxChannels && counters[static_cast<std::size_t>(a + run)] == 0) ++run;
    if (run >= n && a / kUniverseSize == (a + n - 1) / kUniverseSize) return static_cast<std::int32_t>(a + 1);
  }
  return 0;
}

int LuClub::addFixtures(const LuClubDevice& templ, int firstNumber, int count, std::int32_t hint,
                        const IconArea& area) {
  const IconSize icon = iconSizeFor(area.iconSizeSetting);
  nextIconX = area.groupPanelWidth + 10;
  int installed = 0;
  for (int i = 0; i < count; ++i) {
    // Each fixture is pushed before the next search, so that search sees its channels as used. The
    // first failed search stops the loop.
    const std::int32_t address = findFreeAddress(typeOf(templ), hint);
    if (address == 0) break;
    auto fixture = std::make_shared<LuClubDevice>(templ);
    // A single fixture keeps the template's name; more than one get name_7, name_8 and so on from
    // firstNumber.
    if (count != 1) fixture->name = templ.name + "_" + std::to_string(std::int64_t{firstNumber} + i);
    fixture->start = address;
    fixture->iconX = nextIconX;
    fixture->iconY = nextIconY;
    fixtures.push_back(std::move(fixture));
    ++installed;
    // With group panel 70, window 600, icon width 40 and gap 10, the threshold is 500. Icons sit
    // at 80, 130 ... 530, and the next one wraps to x 80 one row down.
    if (nextIconX < area.windowWidth - 2 * icon.width - 20) {
      nextIconX += icon.width + icon.gap;
    } else {
      nextIconX = area.groupPanelWidth + icon.gap;
      nextIconY += icon.height + 10;
    }
  }
  return installed;
}

void LuClub::replaceAt(std::size_t index, const LuClubDevice& edited) {
  if (index < fixtures.size()) *fixtures[index] = edited;
}

void LuClub::removeAt(std::size_t index) {
  if (index < fixtures.size()) fixtures.erase(fixtures.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t LuClub::countOfTypeId(std::int32_t id) const {
  return static_cast<std::size_t>(
      std::count_if(fixtures.begin(), fixtures.end(), [id](const auto& fixture) { return fixture->typeId == id; }));
}

void LuClub::rebuildBlackout() {
  blackout.clear();
  for (const auto& fixture : fixtures) {
    const LuChValue& values = typeOf(*fixture).blackout;
    if (!values.active) continue;
    for (const auto& [channel, value] : values.channelValues) {
      // Blackout channels count from 1 within the fixture, so start 5 with channel 1 gives output
      // index 4. Indices outside the output are dropped.
      const std::int64_t index = std::int64_t{fixture->start} - 1 + channel - 1;
      if (index >= 0 && index <= kLastChannel) blackout.push_back({static_cast<std::int32_t>(index), value});
    }
  }
}

void LuClub::sortByStart() {
  std::stable_sort(fixtures.begin(), fixtures.end(), [](const auto& a, const auto& b) { return a->start < b->start; });
}

Bytes LuClub::toBytes() const {
  OutStream out;
  writeTag(out, kClubFileTag);
  writeInt32(out, 1);
  writeCount(out, fixtures.size());
  for (const auto& fixture : fixtures) writeRecord(out, *fixture);
  return out.bytes();
}

Status LuClub::save(const std::filesystem::path& path) const { return saveFile(path, toBytes()); }

ClubFile ClubFile::read(std::span<const std::uint8_t> bytes) {
  InStream in(bytes);
  ClubFile file;
  file.hasHeader = openTagged(in, kClubFileTag);
  if (file.hasHeader) readInt32(in, file.version);
  RecordReader reader(in, file.hasHeader, file.version);
  reader("fixtures", file.fixtures);
  return file;
}

void LuClub::load(const std::filesystem::path& path, const DeviceList& devices) {
  // A file that cannot be read is parsed as no bytes. The fixtures are then replaced by whatever
  // was read, even if that is none.
  const ClubFile file = ClubFile::read(readFileBytes(path).value_or(Bytes{}));
  std::vector<std::shared_ptr<LuClubDevice>> loaded;
  for (const LuClubDevice& stored : file.fixtures) {
    auto type = findDeviceById(devices, stored.typeId);
    if (!type) continue;
    auto fixture = std::make_shared<LuClubDevice>(stored);
    fixture->type = std::move(type);
    loaded.push_back(std::move(fixture));
  }
  fixtures = std::move(loaded);
}
