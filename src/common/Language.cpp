/*
 * Holds the process-wide language, a name and a TranslationTable, in one function-local static,
 * and translates texts through it. A language file's lines are split into keys and translations.
 * Lookups turn "|" in the source into "~", and "~" in the stored translation back into "|".
 */
#include "common/Language.h"

#include <algorithm>
#include <utility>

#include "common/LanguageFile.h"

namespace {

std::string keyOf(std::string_view text) {
  std::string key(text);
  std::ranges::replace(key, '|', '~');
  return key;
}

struct Language {
  std::string name;
  TranslationTable table;
};

Language& language() {
  // Created on first use; until SetLanguage runs, the table is empty and every text translates to
  // itself.
  static Language current;
  return current;
}

}  // namespace

TranslationTable TranslationTable::FromFile(std::span<const std::uint8_t> bytes) {
  TranslationTable table;
  const std::string text = decodeLanguageFile(bytes);
  for (const std::string_view line : languageLines(text)) table.AddLine(line);
  return table;
}

void TranslationTable::AddLine(std::string_view line) {
  const std::size_t bar = line.find('|');
  if (bar == std::string_view::npos) {
    entries_.insert_or_assign(std::string(), std::string(line));
    return;
  }
  entries_.insert_or_assign(std::string(line.substr(0, bar)), std::string(line.substr(bar + 1)));
}

std::string TranslationTable::Translate(std::string_view text) const {
  const auto found = entries_.find(keyOf(text));
  // For example, the source "On|Off" looks up the key "On~Off", and a stored "An~Aus" is shown as
  // "An|Aus".
  if (found == entries_.end() || found->second.empty()) return std::string(text);
  std::string shown = found->second;
  std::ranges::replace(shown, '~', '|');
  return shown;
}

bool TranslationTable::Holds(std::string_view text) const {
  const auto found = entries_.find(keyOf(text));
  return found != entries_.end() && !found->second.empty();
}

void SetLanguage(std::string name, TranslationTable table) {
  Language& current = language();
  current.name = std::move(name);
  current.table = std::move(table);
}

void SetLanguageName(std::string name) { language().name = std::move(name); }

const std::string& CurrentLanguage() { return language().name; }

std::string Translate(std::string_view text) { return language().table.Translate(text); }

std::string TranslateLines(std::string_view text) {
  std::string shown;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    // For the last line end is npos, and substr takes the rest of the text.
    const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    // Empty lines are never looked up, so the empty key's translation cannot replace them.
    // "A\n\nB" gives Translate("A") + "\n\n" + Translate("B").
    if (!line.empty()) shown += Translate(line);
    if (end == std::string_view::npos) return shown;
    shown += '\n';
    start = end + 1;
  }
}
