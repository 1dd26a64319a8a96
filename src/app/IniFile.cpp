/*
 * Parses INI text into ordered sections of key/value pairs, looks up and edits them by name
 * without regard to ASCII case, and writes everything back as UTF-8. Loaders read a file's bytes
 * and either validate them as UTF-8 or convert them from the legacy code page. Parse, Write and
 * the lookups all resolve sections through find or findOrAdd, so a section header seen twice
 * merges into the first.
 */
#include "app/IniFile.h"

#include <algorithm>
#include <charconv>

#include "common/FileBytes.h"
#include "common/TextCodec.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// ranges::equal also compares lengths, and only A to Z are folded, so 'Lang' matches 'LANG' but
// non-ASCII letters must match byte for byte.
bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// Strips spaces, tabs and carriage returns at both ends; other whitespace stays.
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string textOf(const std::optional<Bytes>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

std::optional<IniFile> IniFile::FromUtf8(std::string_view text) {
  // The mark is removed before validation so it never becomes part of the first line.
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  if (!isValidUtf8(text)) return std::nullopt;
  return Parse(text);
}

IniFile IniFile::LoadUtf8(const std::filesystem::path& file) {
  return FromUtf8(textOf(readFileBytes(file))).value_or(IniFile());
}

IniFile IniFile::LoadLegacy(const std::filesystem::path& file) {
  const auto bytes = readFileBytes(file);
  return bytes ? Parse(windows1250ToUtf8(*bytes)) : IniFile();
}

IniFile IniFile::LoadAny(const std::filesystem::path& file) {
  const auto bytes = readFileBytes(file);
  if (!bytes) return {};
  auto utf8 = FromUtf8(textOf(bytes));
  // Bytes that fail UTF-8 validation are reconverted from the legacy code page rather than giving
  // an empty INI.
  return utf8 ? *std::move(utf8) : Parse(windows1250ToUtf8(*bytes));
}

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  Section* current = nullptr;
  while (!text.empty()) {
    // A lone carriage return ends a line too, as it did for the files' first readers.
    const auto end = text.find_first_of("\r\n");
    const std::string_view line = trimmed(text.substr(0, end));
    // A CRLF pair ends the line at the CR and leaves an empty line before the LF, which the next
    // pass skips.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    // A bracketed line opens or reopens a section; '[]' names the empty section.
    if (line.front() == '[' && line.back() == ']') {
      current = &ini.findOrAdd(trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    const auto equals = line.find('=');
    // Key lines before any header and lines without '=' are dropped; only the first '=' splits, so
    // values may contain more.
    if (current == nullptr || equals == std::string_view::npos) continue;
    current->entries.emplace_back(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
  }
  return ini;
}

const IniFile::Section* IniFile::find(std::string_view section) const {
  const auto it = std::ranges::find_if(sections_, [&](const Section& s) { return sameName(s.name, section); });
  return it == sections_.end() ? nullptr : &*it;
}

IniFile::Section& IniFile::findOrAdd(std::string_view section) {
  const auto it = std::ranges::find_if(sections_, [&](const Section& s) { return sameName(s.name, section); });
  return it != sections_.end() ? *it : sections_.emplace_back(Section{std::string(section), {}});
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  const Section* found = find(section);
  if (found == nullptr) return std::nullopt;
  for (const auto& [name, value] : found->entries)
    if (sameName(name, key)) return value;
  return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, const std::string& fallback) const {
  return Value(section, key).value_or(fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  const auto value = Value(section, key);
  if (!value) return fallback;
  std::string_view digits = *value;
  // from_chars does not accept '+', so one is dropped first: '+7' gives 7, while '++7', '7x', an
  // empty value or an overflowing one give the fallback.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return error == std::errc() && end == digits.data() + digits.size() && !digits.empty() ? number : fallback;
}

void IniFile::Write(std::string_view section, std::string_view key, std::string value) {
  // A line break would end the value and start a line of its own.
  std::ranges::replace_if(value, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  // Creates the section if needed and overwrites the first matching key in place, keeping its
  // position and stored spelling.
  Section& target = findOrAdd(section);
  for (auto& [name, old] : target.entries)
    if (sameName(name, key)) {
      old = std::move(value);
      return;
    }
  target.entries.emplace_back(std::string(key), std::move(value));
}

void IniFile::EraseSection(std::string_view section) {
  std::erase_if(sections_, [&](const Section& s) { return sameName(s.name, section); });
}

std::string IniFile::ToText() const {
  std::string text;
  for (const Section& section : sections_) {
    text += "[" + section.name + "]\n";
    for (const auto& [key, value] : section.entries) text += key + "=" + value + "\n";
    text += "\n";
  }
  return text;
}

bool IniFile::SaveUtf8(const std::filesystem::path& file) const {
  const std::string text = ToText();
  // The text is written as raw bytes without a UTF-8 mark.
  return replaceFile(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}
