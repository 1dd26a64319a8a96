#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "common/Expected.h"
#include "live/PanelFile.h"

// What qv7.cnf keeps for the main window: the floor pages' captions, the icon size and the
// zone names of the control panel.
struct ProjectConfig {
  std::vector<std::string> pageCaptions;
  int iconSize = 1;
  ZoneNames zoneNames;

  bool operator==(const ProjectConfig&) const = default;
};

// pageOne is the translated caption of a lone first page. Never fails: a missing or damaged
// file gives one page, zones "1" to "16" and the icon size from the settings or 1.
ProjectConfig ReadProjectConfig(const std::filesystem::path& file, const Settings& settings,
                                const std::string& pageOne);
// Keeps the file's other sections; when it cannot be written the old file stays.
Status WriteProjectConfig(const std::filesystem::path& file, const ProjectConfig& config);
