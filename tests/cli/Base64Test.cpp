/*
 * Round-trips base64 through both padding lengths, no padding, the empty input and bytes above
 * 0x7F, then checks that malformed text makes base64Decode return an empty result.
 */
#include <gtest/gtest.h>

#include "cli/Base64.h"

namespace {

TEST(Base64Test, EncodesAndDecodes) {
  const std::pair<Bytes, std::string> cases[] = {{{}, ""},
                                                 {{'f'}, "Zg=="},
                                                 {{'f', 'o'}, "Zm8="},
                                                 {{'f', 'o', 'o'}, "Zm9v"},
                                                 {{0xFF, 0xFE, 0x00, 0x01}, "//4AAQ=="}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(base64Encode(bytes), text);
    EXPECT_EQ(base64Decode(text), bytes) << text;
  }
  // Wrong padding length, data after padding, a character outside the alphabet and leading padding
  // must all be refused.
  for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zg="}) EXPECT_FALSE(base64Decode(bad)) << bad;
}

}  // namespace
