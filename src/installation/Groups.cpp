/*
 * Reads and writes the stored group list and keeps its members in step with the fixtures' start
 * addresses. read checks the tag and version before reading any record. toBytes writes the same
 * tag, version 1 and the "groups" record, so a saved list reads back. Positions are not stored, so
 * each step that can shift them ends in renumber.
 */
#include "installation/Groups.h"

#include <algorithm>

#include "common/FileBytes.h"
#include "common/FileMessages.h"
#include "library/RecordIo.h"

GroupsFile GroupsFile::read(std::span<const std::uint8_t> bytes) {
  InStream in(bytes);
  GroupsFile file;
  file.hasHeader = checkTag(in, kGroupsFileTag);
  if (!file.hasHeader) return file;
  readInt32(in, file.version);
  // Other versions are of unknown layout; reading them would only invent empty groups.
  if (file.version != 1) return file;
  RecordReader reader(in, true, file.version);
  reader("groups", file.groups);
  return file;
}

void LuStoredGroups::renumber() {
  for (std::size_t i = 0; i < groups.size(); ++i) groups[i].index = static_cast<std::int32_t>(i);
}

void LuStoredGroups::replaceMember(std::int32_t oldStart, std::int32_t newStart) {
  for (LuGrupaBasic& group : groups) std::replace(group.members.begin(), group.members.end(), oldStart, newStart);
}

void LuStoredGroups::removeMember(std::int32_t start) {
  std::erase_if(groups,
                [start](LuGrupaBasic& group) { return std::erase(group.members, start) > 0 && group.members.empty(); });
  renumber();
}

Bytes LuStoredGroups::toBytes() const {
  OutStream out;
  writeTag(out, kGroupsFileTag);
  writeInt32(out, 1);
  RecordWriter writer(out);
  writer("groups", groups);
  return out.bytes();
}

Status LuStoredGroups::save(const std::filesystem::path& path) const { return saveFile(path, toBytes()); }

void LuStoredGroups::load(const std::filesystem::path& path) {
  groups = GroupsFile::read(readFileBytes(path).value_or(Bytes{})).groups;
  renumber();
}
