/*
 * Reads and writes named values in the [LUMETRA] section of one INI file through IniFile, loading
 * the whole file on every call. A write loads the file, changes the given names and saves it back,
 * so other values in the file survive. ForUser picks the file under the XDG configuration folder.
 */
#include "app/Settings.h"

#include <cstdlib>

#include "app/IniFile.h"

namespace {

constexpr std::string_view kSection = "LUMETRA";

// XDG_CONFIG_HOME counts only when set and not empty; otherwise $HOME/.config, which is the
// relative ".config" when HOME is unset.
std::filesystem::path configFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && *config != '\0') return config;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "") / ".config";
}

}  // namespace

Settings Settings::ForUser() { return Settings(configFolder() / "KORVANE" / "LUMETRA.ini"); }

std::string Settings::ReadSettingString(std::string_view name, const std::string& fallback) const {
  std::error_code error;
  // The error_code overload does not throw: a path that cannot be checked reads as a missing file.
  if (!std::filesystem::exists(file_, error)) return {};
  const std::string value = IniFile::LoadAny(file_).ReadString(kSection, name, "");
  return value.empty() ? fallback : value;
}

int Settings::ReadSettingInt(std::string_view name, int fallback) const {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return 0;
  return IniFile::LoadAny(file_).ReadInteger(kSection, name, fallback);
}

bool Settings::WriteSettingString(std::string_view name, std::string text) const {
  return WriteSettingStrings({{std::string(name), std::move(text)}});
}

bool Settings::WriteSettingStrings(const std::vector<std::pair<std::string, std::string>>& values) const {
  std::error_code error;
  // Errors are not checked here; the return value comes from SaveUtf8 alone.
  std::filesystem::create_directories(file_.parent_path(), error);
  IniFile ini = IniFile::LoadAny(file_);
  // Every pair goes into the loaded copy before the single save below, so a batch rewrites the
  // file once.
  for (const auto& [name, text] : values) ini.Write(kSection, name, text);
  return ini.SaveUtf8(file_);
}

bool Settings::WriteSettingInt(std::string_view name, int value) const {
  // Stored as decimal text, e.g. 42 as "42", which ReadInteger reads back.
  return WriteSettingString(name, std::to_string(value));
}
