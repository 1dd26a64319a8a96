#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

// Source texts and their translations. Keys hold "~" where the source text has "|", and
// translations hold "~" where the shown text has "|", since "|" separates the two in a file.
class TranslationTable {
 public:
  // The table a language file's bytes give.
  static TranslationTable FromFile(std::span<const std::uint8_t> bytes);

  // The translation, or the text itself when it has none or an empty one.
  std::string Translate(std::string_view text) const;
  // Whether the text has a translation of its own, that is a non-empty one.
  bool Holds(std::string_view text) const;

  bool operator==(const TranslationTable&) const = default;

 private:
  // Split at the first "|" into key and translation, overwriting an earlier line's key. A line
  // without "|" is the translation of the empty key, so an empty line clears it.
  void AddLine(std::string_view line);

  std::map<std::string, std::string> entries_;
};

// The process-wide language, used from the user-interface thread only.

void SetLanguage(std::string name, TranslationTable table);
// A language whose file could not be read keeps the table it had.
void SetLanguageName(std::string name);
const std::string& CurrentLanguage();
std::string Translate(std::string_view text);
// A text of several lines, translated line by line, since a file's entry cannot hold a line
// break; a text of one line is translated whole. Empty lines stay empty.
std::string TranslateLines(std::string_view text);
