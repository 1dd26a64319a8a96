#pragma once

#include <filesystem>

// The files of a project folder, under the names the program, its archives and lumetra-cli use.
struct ProjectFolder {
  static constexpr const char* kLibrary = "library.qv7";
  static constexpr const char* kClub = "club.qv7";
  static constexpr const char* kSequences = "sequences.qv7";
  static constexpr const char* kCues = "cues.qv7";
  static constexpr const char* kGenerators = "generators.qv7";
  static constexpr const char* kPanel = "panel.qv7";
  static constexpr const char* kConfig = "qv7.cnf";
  static constexpr const char* kGroups = "groups.qv7";

  std::filesystem::path folder;

  std::filesystem::path operator/(const char* file) const { return folder / file; }
};
