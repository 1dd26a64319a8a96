/*
 * Switches the current language, replacing its table from the language folder when the file can be
 * read.
 */
#include "app/LoadLanguage.h"

#include <filesystem>

#include "app/Settings.h"
#include "app/Vars.h"
#include "common/FileBytes.h"
#include "common/Language.h"

void LoadLanguage(const std::string& name) {
  const std::filesystem::path file = GetVar("lang_path") + name;
  std::error_code error;
  // A filesystem error counts as no file, so the name still changes while the table stays.
  const auto bytes = std::filesystem::is_regular_file(file, error) ? readFileBytes(file) : std::nullopt;
  if (!bytes) {
    SetLanguageName(name);
    return;
  }
  SetLanguage(name, TranslationTable::FromFile(*bytes));
  Settings::ForUser().WriteSettingString("Lang", name);
}
