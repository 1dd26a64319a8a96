#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An INI text held in memory: sections of key=value lines, names compared without regard to
// ASCII case, order kept so a rewrite leaves other sections as they were.
class IniFile {
 public:
  // nothing when text is not valid UTF-8.
  static std::optional<IniFile> FromUtf8(std::string_view text);
  // A missing or unreadable file reads as an empty INI; so does one that is not UTF-8.
  static IniFile LoadUtf8(const std::filesystem::path& file);
  // The legacy 8-bit code page; every byte sequence reads.
  static IniFile LoadLegacy(const std::filesystem::path& file);
  // UTF-8 when the file is valid UTF-8, else the legacy code page, so nothing in it is lost.
  static IniFile LoadAny(const std::filesystem::path& file);

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, const std::string& fallback) const;
  // The fallback when the key is absent or does not hold a whole decimal number.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;

  void Write(std::string_view section, std::string_view key, std::string value);
  void EraseSection(std::string_view section);

  std::string ToText() const;
  // Replaces the file as a whole, so a failed write leaves the previous one.
  bool SaveUtf8(const std::filesystem::path& file) const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
  };

  static IniFile Parse(std::string_view text);
  const Section* find(std::string_view section) const;
  Section& findOrAdd(std::string_view section);

  std::vector<Section> sections_;
};
