#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "cli/DataFileJson.h"
#include "installation/Club.h"
#include "installation/Groups.h"
#include "library/Library.h"
#include "playback/manual/ManualSelection.h"

// The demo's installed fixtures and groups, from club.json and groups.json, over the types of a
// library file. Sources name types, fixtures and groups by their names.
class Rig {
 public:
  // Throws SourceError.
  Rig(const std::filesystem::path& libraryFile, const std::filesystem::path& demo);

  const LuLibrary& library() const { return library_; }
  const LuStoredGroups& groups() const { return groups_; }

  // The fixtures that a name or a list of names stands for: a fixture by its name, a group by
  // its members; in order, each fixture once. Throws JsonError.
  FixtureSelection select(const Json& names, const std::string& where) const;

  Json clubDocument() const;
  Json groupsDocument() const;

 private:
  void install(const Json& entry, const std::string& where);
  void addGroup(const Json& entry, const std::string& where);

  LuLibrary library_;
  LuClub club_;
  LuStoredGroups groups_;
  std::map<std::string, std::shared_ptr<LuClubDevice>> fixtures_;
  std::map<std::string, FixtureSelection> groupMembers_;
};
