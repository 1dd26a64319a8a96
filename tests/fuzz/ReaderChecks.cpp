#include "fuzz/ReaderChecks.h"

#include <cstdlib>
#include <memory>

#include "installation/Club.h"
#include "installation/Groups.h"
#include "library/Device.h"
#include "library/Library.h"
#include "support/SampleData.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// Written form of what the reader loads from bytes.
template <class Read, class Write>
void requireStableRoundTrip(std::span<const std::uint8_t> bytes, Read read, Write write) {
  const Bytes once = write(read(bytes));
  require(write(read(once)) == once);
}

LuLibrary libraryOf(LibraryFile file) {
  LuLibrary library;
  library.lastId = file.lastId.value_or(0);
  for (LuDevice& device : file.devices) library.devices.push_back(std::make_shared<LuDevice>(std::move(device)));
  return library;
}

LuClub clubOf(ClubFile file) {
  LuClub club;
  for (LuClubDevice& fixture : file.fixtures) club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
  return club;
}

// Types with ids 0-3 of several sizes, so stored fixtures find a type and the patch rules run.
const DeviceList& fuzzTypes() {
  static const DeviceList types = [] {
    DeviceList list;
    for (int id = 0; id < 4; ++id) {
      auto type = std::make_shared<LuDevice>(richDevice());
      type->id = id;
      type->shutter = {true, 1 + id * 150, 0, 0};
      list.push_back(type);
    }
    return list;
  }();
  return types;
}

}  // namespace

void checkLibraryReader(std::span<const std::uint8_t> bytes) {
  requireStableRoundTrip(bytes, LibraryFile::read,
                         [](LibraryFile file) { return libraryOf(std::move(file)).toBytes(); });
}

void checkDeviceReader(std::span<const std::uint8_t> bytes) {
  requireStableRoundTrip(bytes, DeviceFile::read, [](const DeviceFile& file) { return deviceFileBytes(file.device); });
  require(DeviceFile::read(bytes).device.channelCount() >= 0);
}

void checkClubReader(std::span<const std::uint8_t> bytes) {
  requireStableRoundTrip(bytes, ClubFile::read, [](ClubFile file) { return clubOf(std::move(file)).toBytes(); });

  LuClub club = clubOf(ClubFile::read(bytes));
  for (const auto& fixture : club.fixtures) fixture->type = findDeviceById(fuzzTypes(), fixture->typeId);
  std::erase_if(club.fixtures, [](const auto& fixture) { return !fixture->type; });
  club.rebuildBlackout();
  for (const BlacOutPair& pair : club.blackout) require(pair.channel >= 0 && pair.channel < kDmxChannels);
  for (const auto& fixture : club.fixtures) {
    club.isRangeFree(false, fixture->start, 1, fixture->channelCount());
    const std::int32_t free = club.findFreeAddress(*fixture->type, fixture->start);
    require(free == 0 || club.isRangeFree(true, 0, free, fixture->channelCount()));
  }
}

void checkGroupsReader(std::span<const std::uint8_t> bytes) {
  requireStableRoundTrip(bytes, GroupsFile::read, [](GroupsFile file) {
    LuStoredGroups groups;
    groups.groups = std::move(file.groups);
    return groups.toBytes();
  });

  LuStoredGroups groups;
  groups.groups = GroupsFile::read(bytes).groups;
  if (groups.groups.empty() || groups.groups.front().members.empty()) return;
  const std::int32_t member = groups.groups.front().members.front();
  groups.replaceMember(member, member + 1);
  groups.removeMember(member + 1);
  for (const LuGrupaBasic& group : groups.groups) require(!group.members.empty() || group.index >= 0);
}
