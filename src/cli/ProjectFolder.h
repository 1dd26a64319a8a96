#pragma once

#include <filesystem>
#include <stdexcept>

#include "app/ProjectConfig.h"
#include "installation/Club.h"
#include "library/Library.h"
#include "live/PanelFile.h"
#include "playback/engine/Seque.h"

// What the headless tools play and compile from: the fixture types with the club, the stored
// sequences and cues, the control panel's buttons and its zone names.
struct Project {
  LuLibrary library;
  LuClub club;
  LuSeque store;
  PanelButtons panel;
  std::array<std::string, kZoneCount> zoneNames;
};

// A project that cannot be opened; the message names the path.
class ProjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Loads the loose files of a project folder in the order the program opens a project; a missing
// file loads as empty. Leaves the shared generator speed at 1.0, as opening a project does.
// Throws ProjectError when the path is not a folder or its sequences file is rejected.
Project loadProjectFolder(const std::filesystem::path& folder);
// A project folder, or a .qv archive unpacked for the load and removed afterwards.
Project loadProject(const std::filesystem::path& path);
