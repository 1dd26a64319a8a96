#include <gtest/gtest.h>

#include "common/TextCodec.h"

namespace {

TEST(CodePageTest, Utf8BecomesWindows1250WithQuestionMarksForTheRest) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  // "d" is 0x64; written as an escape so the next escape cannot run into it.
  for (const Case& c :
       {Case{"", ""}, Case{"Plain 123", "Plain 123"}, Case{"Łódź", "\xA3\xF3\x64\x9F"}, Case{"€ ś Ž", "\x80 \x9C \x8E"},
        Case{"a✓b", "a?b"}, Case{"🎛!", "?!"}, Case{"x\xFFy", "x?y"}}) {
    EXPECT_EQ(utf8ToWindows1250(c.utf8), c.bytes) << c.utf8;
    if (c.bytes.find('?') == std::string::npos) {
      const std::string back(c.bytes);
      EXPECT_EQ(windows1250ToUtf8({reinterpret_cast<const std::uint8_t*>(back.data()), back.size()}), c.utf8);
    }
  }
}

}  // namespace
