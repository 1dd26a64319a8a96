#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ProjectConfig.h"
#include "app/ProjectFolder.h"
#include "app/Settings.h"
#include "common/Bytes.h"
#include "common/UserMessage.h"
#include "installation/Club.h"
#include "installation/Groups.h"
#include "library/Library.h"
#include "playback/engine/Seque.h"
#include "playback/generators/PanTiltGen.h"

// A project as read from its folder, before any of it replaces what plays: parsing happens here,
// so the DMX space is locked only to swap the result in.
struct ProjectData {
  ProjectConfig config;
  LuLibrary library;
  // Matched with the library's types, blackout pairs built.
  LuClub club;
  LuGenList generators;
  LuStoredGroups groups;
  // Sequences, and cues whose slots point at them.
  LuSeque store;
  // The panel file is read over the buttons it goes to, which keep what an older file lacks.
  std::optional<Bytes> panel;
  // One message for each file a reader rejected; the rest of the project still loads.
  std::vector<UserMessage> rejected;
};

// Reads every file of the folder in the program's order; a missing file loads as empty.
// firstPage is the translated caption of a lone first floor page.
ProjectData readProjectFolder(const ProjectFolder& folder, const Settings& settings, const std::string& firstPage);

// What the program shows when a file's reader rejected it.
UserMessage rejectedFile(const std::filesystem::path& file, const char* reason);
