/*
 * Checks how TranslationTable reads language files (bar and tilde rules, line endings, encodings,
 * broken bytes), and checks LoadLanguage, which replaces the current table and stores the chosen
 * name in the user settings. The settings are kept in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/LoadLanguage.h"
#include "app/Settings.h"
#include "app/Vars.h"
#include "common/Language.h"
#include "common/MessageText.h"
#include "common/TextCodec.h"
#include "support/TestFiles.h"

namespace {

Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

Bytes utf8File(std::string_view text) { return bytesOf("\xEF\xBB\xBF" + std::string(text)); }

// Writes the text as UTF-16 behind a two-byte mark in the chosen byte order, each code unit split
// into its high and low byte; for example, the unit 0x00F3 becomes F3 00 in little-endian order
// and 00 F3 in big-endian order.
Bytes utf16File(std::string_view text, bool bigEndian) {
  Bytes bytes = bigEndian ? Bytes{0xFE, 0xFF} : Bytes{0xFF, 0xFE};
  for (const char16_t unit : utf8ToUtf16(text)) {
    const auto high = static_cast<std::uint8_t>(unit >> 8);
    const auto low = static_cast<std::uint8_t>(unit & 0xFF);
    if (bigEndian)
      bytes.insert(bytes.end(), {high, low});
    else
      bytes.insert(bytes.end(), {low, high});
  }
  return bytes;
}

TranslationTable tableOf(std::string_view text) { return TranslationTable::FromFile(utf8File(text)); }

// The cases show each rule. A tilde in the file stands for a bar in both the source and the
// translation, and only the first bar splits. The last of repeated keys wins, and an empty
// translation clears the entry so the source text shows. A CR before the LF is dropped, and a line
// without a bar translates the empty key.
TEST(TranslationTableTest, KeysAndTranslationsFollowTheBarAndTildeRules) {
  const TranslationTable table = tableOf(
      "Open|Otwórz\n"
      "Bitmaps (*.bmp)~*.bmp|Mapy (*.bmp)~*.bmp\n"
      "Split|left|right\n"
      "Twice|old\n"
      "Twice|new\n"
      "Kept|\n"
      "Cleared|something\n"
      "Cleared|\n"
      "Line ending|crlf\r\n"
      "whole line without a bar\n");
  const struct {
    const char* source;
    const char* shown;
  } cases[] = {
      {"Open", "Otwórz"},      {"Bitmaps (*.bmp)|*.bmp", "Mapy (*.bmp)|*.bmp"},
      {"Split", "left|right"}, {"Twice", "new"},
      {"Kept", "Kept"},        {"Cleared", "Cleared"},
      {"Line ending", "crlf"}, {"", "whole line without a bar"},
      {"Absent", "Absent"},
  };
  for (const auto& c : cases) EXPECT_EQ(table.Translate(c.source), c.shown) << c.source;
  EXPECT_TRUE(table.Holds("Open"));
  // Kept has an empty translation, so it is not held even though its line exists.
  EXPECT_FALSE(table.Holds("Kept"));
  EXPECT_FALSE(table.Holds("Absent"));
}

TEST(TranslationTableTest, LinesEndAtLineBreaksAndAnEmptyLineClearsTheEmptyKey) {
  // A second, empty line resets the empty key to empty, and a last line with no LF still counts.
  EXPECT_EQ(tableOf("shown\n").Translate(""), "shown");
  EXPECT_EQ(tableOf("shown\n\n").Translate(""), "");
  EXPECT_EQ(tableOf("shown\nk|v").Translate("k"), "v");
}

TEST(TranslationTableTest, EveryEncodingGivesTheSameTable) {
  const std::string text = "Open|Otwórz\r\nZażółć gęślą jaźń|Źdźbło\nPlain|ASCII";
  // The UTF-8 table is the reference, and the same text in each other encoding must give an equal
  // table.
  const TranslationTable expected = tableOf(text);
  ASSERT_EQ(expected.Translate("Zażółć gęślą jaźń"), "Źdźbło");
  const Bytes windows1250 = bytesOf(
      "Open|Otw\xF3rz\r\nZa\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1|\x8F"
      "d\x9F"
      "b\xB3o\nPlain|ASCII");
  const struct {
    const char* encoding;
    Bytes file;
  } cases[] = {
      {"UTF-16 little-endian", utf16File(text, false)},
      {"UTF-16 big-endian", utf16File(text, true)},
      {"Windows-1250", windows1250},
  };
  for (const auto& c : cases) EXPECT_EQ(TranslationTable::FromFile(c.file), expected) << c.encoding;

  // A file with no mark and only ASCII bytes loads the same as it does with the mark.
  const std::string ascii = "Open|Open it\nSave|Save it\n";
  EXPECT_EQ(TranslationTable::FromFile(bytesOf(ascii)), tableOf(ascii));
}

TEST(TranslationTableTest, BrokenEncodingLoadsWhatItCanWithReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  // The stray byte after x and the last byte of the value each become one replacement, and the
  // next line still loads.
  const TranslationTable utf8 = TranslationTable::FromFile(utf8File("Bad|x\xFFy\xC3\nGood|ok\n"));
  EXPECT_EQ(utf8.Translate("Bad"), "x" + replacement + "y" + replacement);
  EXPECT_EQ(utf8.Translate("Good"), "ok");

  // A lone high surrogate, then a half code unit at the end.
  Bytes utf16 = utf16File("Bad|x", false);
  utf16.insert(utf16.end(), {0x00, 0xD8, '\n', 0x00});
  const Bytes tail = utf16File("Good|ok", false);
  // tail.begin() + 2 skips the mark that utf16File put in front, so Good|ok follows as plain code
  // units.
  utf16.insert(utf16.end(), tail.begin() + 2, tail.end());
  // This single extra byte is the half code unit, which shows up as a replacement after ok.
  utf16.push_back('!');
  const TranslationTable fromUtf16 = TranslationTable::FromFile(utf16);
  EXPECT_EQ(fromUtf16.Translate("Bad"), "x" + replacement);
  EXPECT_EQ(fromUtf16.Translate("Good"), "ok" + replacement);

  // One lone byte after the big-endian mark decodes to a replacement on a line with no bar, so it
  // becomes the translation of the empty key.
  EXPECT_EQ(TranslationTable::FromFile(Bytes{0xFE, 0xFF, 0xD8}).Translate(""), replacement);
  // Empty input and a mark with nothing after it both give an empty table.
  EXPECT_EQ(TranslationTable::FromFile(Bytes{}), TranslationTable());
  EXPECT_EQ(TranslationTable::FromFile(Bytes{0xEF, 0xBB, 0xBF}), TranslationTable());
}

class LoadLanguageTest : public ::testing::Test {
 protected:
  // Each test gets a program/lang folder, XDG_CONFIG_HOME pointed into the temp folder, and a path
  // table built on the temp folders; TearDown resets both globals so that the tests stay
  // independent.
  void SetUp() override {
    std::filesystem::create_directories(folder / "program" / "lang");
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    SetVars(BuildPathTable({folder / "program", folder / "temp", folder / "documents", 1}));
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    SetVars({});
  }

  void writeLanguage(const std::string& name, std::string_view text) {
    writeBytes(folder / "program" / "lang" / name, utf8File(text));
  }
  static std::string storedLanguage() { return Settings::ForUser().ReadSettingString("Lang", "(none)"); }

  TempDir folder;
};

TEST_F(LoadLanguageTest, ALoadedFileReplacesTheTableAndIsStored) {
  writeLanguage("polski", "Open|Otwórz\nSave|Zapisz\n");
  writeLanguage("deutsch", "Open|Öffnen\n");
  // Loading polski and then deutsch shows that the whole table is replaced: Save appears only in
  // polski, so after the switch it falls back to its source text.
  LoadLanguage("polski");
  EXPECT_EQ(CurrentLanguage(), "polski");
  EXPECT_EQ(Translate("Save"), "Zapisz");
  EXPECT_EQ(storedLanguage(), "polski");

  LoadLanguage("deutsch");
  EXPECT_EQ(CurrentLanguage(), "deutsch");
  EXPECT_EQ(Translate("Open"), "Öffnen");
  EXPECT_EQ(Translate("Save"), "Save");
  EXPECT_EQ(storedLanguage(), "deutsch");
}

TEST_F(LoadLanguageTest, AMissingFileChangesOnlyTheCurrentName) {
  writeLanguage("polski", "Open|Otwórz\n");
  writeLanguage("deleted", "Open|Gone\n");
  // The file is written and then removed, so deleted names a file that does not exist.
  std::filesystem::remove(folder / "program" / "lang" / "deleted");
  LoadLanguage("polski");
  // The empty name, as read when the settings file is missing, names the folder itself.
  for (const std::string name : {"deleted", ""}) {
    LoadLanguage(name);
    EXPECT_EQ(CurrentLanguage(), name);
    // The table and the stored name stay polski; only CurrentLanguage follows the name that failed
    // to load.
    EXPECT_EQ(Translate("Open"), "Otwórz") << name;
    EXPECT_EQ(storedLanguage(), "polski") << name;
  }
}

// A file entry holds one line, so a message of several lines is translated line by line.
TEST_F(LoadLanguageTest, MessagesAreTranslatedLineByLineAndOnlyWhereMarked) {
  // The stray line has no bar, so it only sets the empty key and changes no other entry.
  writeLanguage("polski", "Save error.|B\u0142\u0105d zapisu.\nError nr |B\u0142\u0105d nr \n2|two\nstray line\n");
  LoadLanguage("polski");
  const UserMessage message{MessageKind::Error, {{"Save error.\nError nr ", true}, {"2", false}}, ButtonOk};
  // Only the marked piece is looked up, line by line, and 2 stays as it is even though the file
  // maps it to two.
  EXPECT_EQ(MessageText(message), "B\u0142\u0105d zapisu.\nB\u0142\u0105d nr 2");
  // The empty middle line is kept, and Unknown, which has no entry, passes through unchanged.
  EXPECT_EQ(TranslateLines("Save error.\n\nUnknown"), "B\u0142\u0105d zapisu.\n\nUnknown");
}

}  // namespace
