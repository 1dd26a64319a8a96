/*
 * Tests TranslationTable::FromFile, which decodes a language file's bytes and splits each line at
 * its first bar into a key and a translation. The bytes may be UTF-8, UTF-16 in either byte order,
 * or Windows-1250. Translate gives the translation, or the key itself when there is none. Holds is
 * false for an absent key or for one whose translation is empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "LanguageFileBytes.h"
#include "common/Language.h"
#include "common/TextCodec.h"

namespace {

Bytes utf16File(std::string_view text, bool bigEndian) {
  // Starts with the byte order mark, then writes each UTF-16 unit in the chosen byte order.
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
  // Several rules show here. A tilde in a key or translation reads back as a bar, and only the
  // first bar splits a line. Of two lines for the same key, the later wins. An empty translation,
  // first or later, leaves the key showing its own text. A CRLF ending loses its carriage return.
  // A line with no bar becomes the translation of the empty key.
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
  // Kept is not held because its translation is empty.
  EXPECT_FALSE(table.Holds("Kept"));
  EXPECT_FALSE(table.Holds("Absent"));
}

TEST(TranslationTableTest, LinesEndAtLineBreaksAndAnEmptyLineClearsTheEmptyKey) {
  EXPECT_EQ(tableOf("shown\n").Translate(""), "shown");
  // A blank line is also a line without a bar, so it sets the empty key to empty.
  EXPECT_EQ(tableOf("shown\n\n").Translate(""), "");
  // A last line without a line break is still read.
  EXPECT_EQ(tableOf("shown\nk|v").Translate("k"), "v");
}

TEST(TranslationTableTest, EveryEncodingGivesTheSameTable) {
  const std::string text = "Open|Otwórz\r\nZażółć gęślą jaźń|Źdźbło\nPlain|ASCII";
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
  // UTF-16 in both byte orders and the Windows-1250 bytes all give the table built from the UTF-8
  // text.
  for (const auto& c : cases) EXPECT_EQ(TranslationTable::FromFile(c.file), expected) << c.encoding;

  const std::string ascii = "Open|Open it\nSave|Save it\n";
  // Plain ASCII bytes give the same table as the UTF-8 helper's output.
  EXPECT_EQ(TranslationTable::FromFile(bytesOf(ascii)), tableOf(ascii));
}

TEST(TranslationTableTest, BrokenEncodingLoadsWhatItCanWithReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  const TranslationTable utf8 = TranslationTable::FromFile(utf8File("Bad|x\xFFy\xC3\nGood|ok\n"));
  // Each byte that is not valid UTF-8 becomes one replacement character: the stray FF and the C3
  // cut off before the line break.
  EXPECT_EQ(utf8.Translate("Bad"), "x" + replacement + "y" + replacement);
  EXPECT_EQ(utf8.Translate("Good"), "ok");

  // A lone high surrogate, then a half code unit at the end.
  Bytes utf16 = utf16File("Bad|x", false);
  // In little-endian order, 00 D8 is the unit D800, and '\n' followed by 00 is a line break.
  utf16.insert(utf16.end(), {0x00, 0xD8, '\n', 0x00});
  const Bytes tail = utf16File("Good|ok", false);
  // Skipping two bytes drops the second byte order mark.
  utf16.insert(utf16.end(), tail.begin() + 2, tail.end());
  // A single byte at the end is half a unit and becomes a replacement character.
  utf16.push_back('!');
  const TranslationTable fromUtf16 = TranslationTable::FromFile(utf16);
  EXPECT_EQ(fromUtf16.Translate("Bad"), "x" + replacement);
  EXPECT_EQ(fromUtf16.Translate("Good"), "ok" + replacement);

  // A big-endian mark followed by one byte gives a line of one replacement character with no bar,
  // which becomes the empty key's translation.
  EXPECT_EQ(TranslationTable::FromFile(Bytes{0xFE, 0xFF, 0xD8}).Translate(""), replacement);
  EXPECT_EQ(TranslationTable::FromFile(Bytes{}), TranslationTable());
  // An empty file and a UTF-8 byte order mark on its own both give an empty table.
  EXPECT_EQ(TranslationTable::FromFile(Bytes{0xEF, 0xBB, 0xBF}), TranslationTable());
}

}  // namespace
