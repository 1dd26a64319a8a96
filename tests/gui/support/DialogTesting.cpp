/*
 * Writes the given language lines, prefixed with a UTF-8 byte order mark, to a file named test in
 * a temporary folder and loads them as the current language.
 */
#include "support/DialogTesting.h"

#include <cstdlib>
#include <string>

#include "app/LoadLanguage.h"
#include "app/Vars.h"
#include "common/Language.h"
#include "support/TestFiles.h"

namespace {

const std::filesystem::path& languageFolder() {
  static const TempDir folder;
  // Runs once per process: the config home and lang_path both point into the same temporary
  // folder, which lives until exit.
  static const std::filesystem::path languages = [] {
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    std::filesystem::create_directories(folder / "lang");
    SetVars({{"lang_path", (folder / "lang").string() + "/"}});
    return folder / "lang";
  }();
  return languages;
}

}  // namespace

void useLanguage(std::string_view lines) {
  const std::string withMark = "\xEF\xBB\xBF" + std::string(lines);
  writeBytes(languageFolder() / "test", Bytes(withMark.begin(), withMark.end()));
  LoadLanguage("test");
}
