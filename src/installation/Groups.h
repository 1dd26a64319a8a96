#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/Expected.h"
#include "library/Stringio.h"

// The stored part of a group of fixtures; members are fixtures' start addresses.
struct LuGrupaBasic {
  std::int32_t index = 0;  // position in the list; not stored
  std::string name;
  Bytes picture;
  std::vector<std::int32_t> members;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("name", self.name);
    visit("picture", self.picture);
    visit("members", self.members);
  }

  bool operator==(const LuGrupaBasic&) const = default;
};

inline constexpr const char* kGroupsFileTag = "qv7 groups";

// groups.qv7 as stored. Only a tagged file of version 1 holds groups.
struct GroupsFile {
  bool hasHeader = false;
  std::int32_t version = 0;
  std::vector<LuGrupaBasic> groups;

  static GroupsFile read(std::span<const std::uint8_t> bytes);
};

// The group list as stored, kept in step with the club's start addresses.
struct LuStoredGroups {
  std::vector<LuGrupaBasic> groups;

  // Gives every group its position as index.
  void renumber();
  // A fixture moved from one start address to another.
  void replaceMember(std::int32_t oldStart, std::int32_t newStart);
  // A fixture removed: its address leaves every group, and groups left empty are deleted.
  void removeMember(std::int32_t start);

  Bytes toBytes() const;
  Status save(const std::filesystem::path& path) const;
  // Replaces the list with what the file holds: nothing when it has no tag or another version.
  void load(const std::filesystem::path& path);
};
