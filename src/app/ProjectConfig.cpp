/*
 * Reads and writes the floor page captions, the icon size and the zone names in the project config
 * file. Reading tries the file as UTF-8, then in its legacy encoding, and falls back to defaults
 * when neither gives pages. Writing rewrites only the pages section and the zone keys, and saves
 * as UTF-8.
 */
#include "app/ProjectConfig.h"

#include <algorithm>

#include "app/IniFile.h"
#include "common/FileMessages.h"

namespace {

constexpr std::string_view kPages = "MAIN PAGE CONTORL";
constexpr std::string_view kZoneSection = "MAIN ZONE CONTORL";
// A damaged count must not build millions of pages.
constexpr int kMostPages = 100;

bool isIconSize(int size) { return size >= 1 && size <= 3; }

int iconSizeFromSettings(const Settings& settings) {
  const int size = settings.ReadSettingInt("iconsize", 0);
  // A missing or out-of-range size, such as 0 or 4, gives 1.
  return isIconSize(size) ? size : 1;
}

std::string tabKey(int page) { return "TabSheet" + std::to_string(page); }

// Pages, captions and zones as both readings take them; false when the file gives no pages.
bool readPagesAndZones(const IniFile& ini, const std::string& pageOne, ProjectConfig& config) {
  const int pages = std::min(ini.ReadInteger(kPages, "Pages", 0), kMostPages);
  if (pages == 0) return false;
  // A negative count is not zero, so it gives one page captioned pageOne, and the loop below then
  // adds nothing.
  config.pageCaptions = {pages < 1 ? pageOne : ini.ReadString(kPages, tabKey(0), "")};
  for (int page = 1; page < pages; ++page) config.pageCaptions.push_back(ini.ReadString(kPages, tabKey(page), ""));
  for (std::size_t zone = 1; zone <= kZones; ++zone)
    config.zoneNames[zone - 1] = ini.ReadString(kZoneSection, "Zone" + std::to_string(zone), std::to_string(zone));
  return true;
}

}  // namespace

ProjectConfig ReadProjectConfig(const std::filesystem::path& file, const Settings& settings,
                                const std::string& pageOne) {
  ProjectConfig config;
  const IniFile utf8 = IniFile::LoadUtf8(file);
  if (readPagesAndZones(utf8, pageOne, config)) {
    const int size = utf8.ReadInteger(kPages, "IconsSize", 0);
    // Only a UTF-8 file that has pages supplies its own icon size; outside 1 to 3, the settings
    // decide.
    config.iconSize = isIconSize(size) ? size : iconSizeFromSettings(settings);
    return config;
  }
  config.iconSize = iconSizeFromSettings(settings);
  // readPagesAndZones returned before touching config, so the legacy reading starts from a config
  // whose only change is the icon size.
  if (readPagesAndZones(IniFile::LoadLegacy(file), pageOne, config)) return config;
  config.pageCaptions = {pageOne};
  for (std::size_t zone = 1; zone <= kZones; ++zone) config.zoneNames[zone - 1] = std::to_string(zone);
  return config;
}

Status WriteProjectConfig(const std::filesystem::path& file, const ProjectConfig& config) {
  IniFile ini = IniFile::LoadAny(file);
  // Erasing the section first drops TabSheet keys left by a longer page list. Three captions write
  // Pages=3 and TabSheet0 to TabSheet2 only.
  ini.EraseSection(kPages);
  ini.Write(kPages, "Pages", std::to_string(config.pageCaptions.size()));
  ini.Write(kPages, "IconsSize", std::to_string(config.iconSize));
  for (std::size_t page = 0; page < config.pageCaptions.size(); ++page)
    ini.Write(kPages, tabKey(static_cast<int>(page)), config.pageCaptions[page]);
  for (std::size_t zone = 1; zone <= kZones; ++zone)
    ini.Write(kZoneSection, "Zone" + std::to_string(zone), config.zoneNames[zone - 1]);
  if (ini.SaveUtf8(file)) return {};
  return Failure(cannotSaveFile(file));
}
