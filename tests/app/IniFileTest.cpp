/*
 * Checks IniFile reading and writing: section and key names that ignore case, the first of
 * duplicate keys kept, the leading mark skipped, strict integer reading, refusal of invalid UTF-8,
 * and line breaks flattened on write.
 */
#include "app/IniFile.h"

#include <gtest/gtest.h>

namespace {

TEST(IniFileTest, NamesIgnoreCaseTheFirstDuplicateWinsAndAMarkIsSkipped) {
  const auto ini = IniFile::FromUtf8("\xEF\xBB\xBF[Main]\n key = one \r\nKEY=two\n; note=x\nloose line\n");
  ASSERT_TRUE(ini);
  EXPECT_EQ(ini->ReadString("MAIN", "Key", ""), "one");
  EXPECT_FALSE(ini->Value("Main", "note"));
  // The stored value "one" is not a number, so the default -1 comes back.
  EXPECT_EQ(ini->ReadInteger("main", "key", -1), -1);
}

TEST(IniFileTest, IntegersAreWholeDecimalNumbers) {
  const auto ini = IniFile::FromUtf8("[s]\na=-3\nb=+4\nc=4x\nd=\ne=99999999999\n");
  ASSERT_TRUE(ini);
  EXPECT_EQ(ini->ReadInteger("s", "a", 0), -3);
  EXPECT_EQ(ini->ReadInteger("s", "b", 0), 4);
  // A trailing letter, an empty value and a number this long all fall back to the default 7.
  for (const char* key : {"c", "d", "e"}) EXPECT_EQ(ini->ReadInteger("s", key, 7), 7) << key;
}

TEST(IniFileTest, InvalidUtf8IsRefused) { EXPECT_FALSE(IniFile::FromUtf8("[s]\na=\xE9\n")); }

TEST(IniFileTest, AWrittenLineBreakCannotStartAnotherKey) {
  IniFile ini;
  ini.Write("s", "name", "a\n[t]\r\nb=1");
  const auto again = IniFile::FromUtf8(ini.ToText());
  ASSERT_TRUE(again);
  // Each CR and each LF became one space, so "\r\n" gives two; the text stays one value and no [t]
  // section appears.
  EXPECT_EQ(again->ReadString("s", "name", ""), "a [t]  b=1");
  EXPECT_FALSE(again->Value("t", "b"));
}

}  // namespace
