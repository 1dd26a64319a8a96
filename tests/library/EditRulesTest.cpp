/*
 * Checks the text-entry rules shared by the function editors: parseInRange accepts only a whole
 * decimal number inside the bounds, and the invalid-value message keeps its numeric range as a
 * piece that is not translated.
 */
#include <gtest/gtest.h>

#include "library/EditRules.h"

namespace {

TEST(EditRulesTest, ParsesWholeNumbersInRange) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  // Surrounding spaces and a leading plus are accepted. Anything else that is not plain decimal
  // digits, a value outside 0..255, and an overflowing number all give an empty result.
  const Case cases[] = {{"0", 0}, {"255", 255}, {" 12 ", 12}, {"+7", 7},   {"256", {}},  {"-1", {}},
                        {"", {}}, {"  ", {}},   {"12a", {}},  {"1 2", {}}, {"0x10", {}}, {"99999999999", {}}};
  for (const Case& c : cases) EXPECT_EQ(parseInRange(c.text, 0, 255), c.expected) << '"' << c.text << '"';
}

TEST(EditRulesTest, InvalidValueMessageKeepsItsRangeUntranslated) {
  const UserMessage message = invalidDmxValue(0, 255);
  EXPECT_EQ(message.sourceText(), "Invalid DMX value\nValid values: 0-255");
  ASSERT_EQ(message.pieces.size(), 2u);
  // The flag marks which pieces get translated: the wording yes, the range no, so a translated
  // message still shows the real bounds.
  EXPECT_EQ(message.pieces[0], (TextPiece{"Invalid DMX value\nValid values:", true}));
  EXPECT_EQ(message.pieces[1], (TextPiece{" 0-255", false}));
  EXPECT_EQ(message.buttons, ButtonOk);
}

}  // namespace
