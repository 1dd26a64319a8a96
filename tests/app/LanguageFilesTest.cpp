/*
 * Scans the source tree for texts passed to Translate or tr8, or marked as translated pieces, and
 * checks the english and polski language files against them. Each file must start with the mark
 * and hold one key|translation per line with no repeated key. Every text found must have an entry
 * in the file that translates away from its language.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "common/FileBytes.h"
#include "common/Language.h"
#include "common/LanguageFile.h"

namespace {

// Both paths come from compile definitions, so the tests read the real language folder and the
// real source tree.
const std::filesystem::path kLanguageFolder = LUMETRA_LANGUAGE_FILES;
const std::filesystem::path kSourceTree = LUMETRA_SOURCE_TREE;

// Undoes the escapes in a captured literal: a backslash before n or t gives a line feed or a tab,
// a backslash before any other character gives that character, and a lone backslash at the end is
// kept.
std::string unescaped(const std::string& literal) {
  std::string text;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] != '\\' || i + 1 == literal.size()) {
      text += literal[i];
      continue;
    }
    const char escaped = literal[++i];
    text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
  }
  return text;
}

// The literals a source passes to Translate (or to the windows' tr8) or marks as translated pieces ({text, true}, where
// text may choose between literals).
std::set<std::string> translatedTexts(const std::string& source) {
  // call takes the single literal in Translate("...") or tr8("..."), with only spaces around it; a
  // call with any other argument does not match.
  static const std::regex call(R"re(\b(?:Translate|tr8)\(\s*"((?:[^"\\\n]|\\.)*)"\s*\))re");
  // piece matches a brace pair whose first element has no braces, commas or semicolons outside
  // string literals and whose second element is true; the literals in that element are then pulled
  // out one by one, so both branches of a ?: are kept.
  static const std::regex piece(R"re(\{\s*((?:[^{},;"\n]|"(?:[^"\\\n]|\\.)*")+),\s*true\s*\})re");
  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  std::set<std::string> texts;
  for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
    texts.insert(unescaped((*it)[1]));
  for (std::sregex_iterator it(source.begin(), source.end(), piece), end; it != end; ++it) {
    const std::string expression = (*it)[1];
    for (std::sregex_iterator lit(expression.begin(), expression.end(), literal); lit != end; ++lit)
      texts.insert(unescaped((*lit)[1]));
  }
  return texts;
}

std::string contentOf(const std::filesystem::path& path) {
  // An unreadable file counts as an empty source, so it adds no texts.
  const auto bytes = readFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

TranslationTable languageTable(const std::string& name) {
  const auto bytes = readFileBytes(kLanguageFolder / name);
  // A missing language file fails the test but still returns an empty table, so every later check
  // against that language reports its texts as missing.
  EXPECT_TRUE(bytes) << name;
  return bytes ? TranslationTable::FromFile(*bytes) : TranslationTable();
}

// Polish: a text with a letter beyond ASCII, or one of the plain-letter Polish source texts.
bool isPolish(const std::string& text) {
  // These source texts count as Polish even though they use only ASCII letters, so the byte check
  // alone would send them to polski.
  static const std::set<std::string> plainPolish{"Brak.", "Grupa", "STROBO", "Tryb :"};
  // Any byte at or above 0x80 is taken to be part of a non-ASCII letter, and so the text counts as
  // Polish.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return plainPolish.contains(text);
}

TEST(LanguageFilesTest, TheScanFindsTranslateCallsAndTranslatedPiecesOnly) {
  const std::set<std::string> found = translatedTexts(
      "Translate(\"Page 1\");\n"
      "return {MessageKind::Error, {{\"Cannot\\n\\\"x\\\"\", true}, {path.string(), false}}, ButtonOk};\n"
      "caption = {{auto_ ? \"AUTO\" : \"MANUAL\", true}};\n"
      "pieces = {{\"kept, untranslated\", false}};\n"
      "HttpRequest request{url, \"files[]\", limit, true};\n");
  // The untranslated piece and the HttpRequest initializer are left out: the first ends in false,
  // and the second has commas outside its literals.
  EXPECT_EQ(found, (std::set<std::string>{"Page 1", "Cannot\n\"x\"", "AUTO", "MANUAL"}));
}

TEST(LanguageFilesTest, EachFileIsUtf8WithMarkAndOneEntryPerLine) {
  for (const std::string name : {"english", "polski"}) {
    const auto bytes = readFileBytes(kLanguageFolder / name);
    ASSERT_TRUE(bytes) << name;
    ASSERT_GE(bytes->size(), 3u);
    EXPECT_EQ((Bytes{(*bytes)[0], (*bytes)[1], (*bytes)[2]}), (Bytes{0xEF, 0xBB, 0xBF})) << name;
    const std::string text = decodeLanguageFile(*bytes);
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << name;
    std::set<std::string_view> keys;
    for (const std::string_view line : languageLines(text)) {
      const std::size_t bar = line.find('|');
      // A line without a key or translation would be silently useless, a repeated key overrides.
      EXPECT_TRUE(bar != std::string_view::npos && bar > 0 && bar + 1 < line.size()) << name << ": " << line;
      EXPECT_TRUE(keys.insert(line.substr(0, bar)).second) << name << " repeats: " << line;
    }
  }
}

// english translates every Polish source text and polski every other one. A key cannot hold a
// line break, so a text with line breaks is checked line by line.
TEST(LanguageFilesTest, EveryTranslatedSourceTextHasAnEntry) {
  const TranslationTable english = languageTable("english");
  const TranslationTable polski = languageTable("polski");
  std::set<std::string> texts;
  // Every regular .cpp and .h file below the source tree is scanned; other extensions are skipped.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceTree)) {
    const auto extension = entry.path().extension();
    if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
      texts.merge(translatedTexts(contentOf(entry.path())));
  }
  // An empty set would mean the scan found nothing, which would let the loop below pass without
  // checking anything.
  ASSERT_FALSE(texts.empty());
  for (const std::string& text : texts) {
    for (const std::string_view line : languageLines(text)) {
      // Blank lines, as between the paragraphs of a message, need no entry.
      if (line.empty()) continue;
      const std::string key(line);
      if (isPolish(key))
        EXPECT_TRUE(english.Holds(key)) << "english lacks: " << key;
      else
        EXPECT_TRUE(polski.Holds(key)) << "polski lacks: " << key;
    }
  }
}

}  // namespace
