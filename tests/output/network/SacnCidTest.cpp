/*
 * Checks that NewSacnCid yields distinct random version-4 UUIDs, that SacnCidText writes them as
 * lowercase 8-4-4-4-12 hex, and that ParseSacnCid reads that text back while refusing malformed
 * texts.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "output/SacnCid.h"

namespace {

TEST(SacnCidTest, NewIdentifiersAreRandomVersion4UuidsThatReadBack) {
  const SacnCid first = NewSacnCid();
  const SacnCid second = NewSacnCid();
  EXPECT_NE(first, second);
  for (const SacnCid& cid : {first, second}) {
    // The version sits in the high nibble of byte 6 and the variant in the top two bits of byte 8.
    // Variant 2 is why the regex allows only 8, 9, a or b in that position.
    EXPECT_EQ(cid[6] >> 4, 4) << "version";
    EXPECT_EQ(cid[8] >> 6, 2) << "variant";
    const std::string text = SacnCidText(cid);
    EXPECT_TRUE(
        std::regex_match(text, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << text;
    EXPECT_EQ(ParseSacnCid(text), cid);
  }
}

TEST(SacnCidTest, TextFormAndParsing) {
  const SacnCid cid = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0x4c, 0xde, 0x8f, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd};
  EXPECT_EQ(SacnCidText(cid), "01234567-89ab-4cde-8f01-23456789abcd");
  // Upper-case hex parses to the same bytes.
  EXPECT_EQ(ParseSacnCid("01234567-89AB-4CDE-8F01-23456789ABCD"), cid);
  // The refused texts are one digit short, one digit long, hyphens moved, an underscore, a non-hex
  // 'g' and braces.
  for (const char* bad : {"", "01234567-89ab-4cde-8f01-23456789abc", "01234567-89ab-4cde-8f01-23456789abcde",
                          "0123456789ab-4cde-8f01-23456789abcd-", "01234567-89ab-4cde-8f01_23456789abcd",
                          "0123456g-89ab-4cde-8f01-23456789abcd", "{1234567-89ab-4cde-8f01-23456789abc}",
                          "00000000-0000-0000-0000-000000000000"})
    EXPECT_EQ(ParseSacnCid(bad), std::nullopt) << bad;
}

}  // namespace
