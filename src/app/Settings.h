#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The per-user settings: one [LUMETRA] section of an INI file, read afresh on every call.
// "The key exists" means the file exists.
class Settings {
 public:
  explicit Settings(std::filesystem::path file) : file_(std::move(file)) {}
  // $XDG_CONFIG_HOME/KORVANE/LUMETRA.ini, or under ~/.config without it.
  static Settings ForUser();

  // Empty when the file does not exist; the fallback when the value is missing or empty.
  std::string ReadSettingString(std::string_view name, const std::string& fallback) const;
  // 0 when the file does not exist; the fallback when the value is missing or not an integer.
  int ReadSettingInt(std::string_view name, int fallback) const;
  // Both create the file (and its folder) when needed; false when it cannot be written.
  bool WriteSettingString(std::string_view name, std::string text) const;
  bool WriteSettingInt(std::string_view name, int value) const;
  // Several values in one rewrite of the file.
  bool WriteSettingStrings(const std::vector<std::pair<std::string, std::string>>& values) const;

  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
};
