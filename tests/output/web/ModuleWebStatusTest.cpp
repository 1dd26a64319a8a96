/*
 * Tests the parsers that fill ModuleStatus from the serial answer and from the comma-separated
 * status line. The tests check how many fields each parser reads and where each field lands. They
 * also check that parsing stops at the first missing or non-numeric field and keeps what came
 * before it, and that the identity is trimmed to a character boundary.
 */
#include <gtest/gtest.h>

#include <string>

#include "output/ModuleWebStatus.h"

namespace {

// Builds the 47 leading integers, 1 to 47, of a status line, each followed by a comma.
std::string statusInts() {
  std::string text;
  for (int i = 1; i <= 47; ++i) text += std::to_string(i) + ",";
  return text;
}

TEST(ModuleWebStatusTest, SerialAnswerReadsTheEightFieldsAndShowsTheSixteenDigitsAgain) {
  ModuleStatus status;
  // "2023010112223344" splits as 4, 2, 2, 2, 2, 2, 1 and 1 digits into 2023, 1, 1, 12, 22, 33, 4,
  // 4. The tail 7 makes nine fields, and formatSerial restores the leading zeros.
  EXPECT_EQ(parseSerialAnswer("2023010112223344,7", status), 9);
  EXPECT_EQ(status.serial, (std::array<int, 8>{2023, 1, 1, 12, 22, 33, 4, 4}));
  EXPECT_EQ(status.softwareVersion(), 22);
  EXPECT_EQ(status.serialTail, 7);
  EXPECT_EQ(formatSerial(status), "2023010112223344");
}

TEST(ModuleWebStatusTest, SerialAnswerStopsAtTheFirstMissingField) {
  ModuleStatus status;
  // "20230101" yields 2023, 1 and 1, then stops, so 3 fields are read.
  EXPECT_EQ(parseSerialAnswer("20230101", status), 3);
  EXPECT_EQ(parseSerialAnswer("", status), 0);
  EXPECT_EQ(parseSerialAnswer("serial", status), 0);
}

TEST(ModuleWebStatusTest, StatusLineFillsEveryFieldInOrder) {
  ModuleStatus status;
  status.serial[4] = 22;
  // 47 + 12 counts the four serial fields from the ten digits, 5 and 6, 7 and 8, 512, 9, the
  // identity and the tail.
  const int read = parseStatusLine(statusInts() + "2023010112,5,6,7,8,512,9,QV_Stage left,tail", status);
  EXPECT_EQ(read, 47 + 12);
  EXPECT_EQ(status.groupA[0], 1);
  EXPECT_EQ(status.groupA[9], 10);
  EXPECT_EQ(status.groupB[0], 11);
  EXPECT_EQ(status.groupB[36], 47);
  // The ten digits fill serial[0] to [3] and 5 and 6 go to [5] and [6]. serial[4] keeps its
  // earlier 22 and serial[7] stays 0.
  EXPECT_EQ(status.serial, (std::array<int, 8>{2023, 1, 1, 12, 22, 5, 6, 0}));
  // groupA takes the first 10 integers and groupB the next 37.
  EXPECT_EQ(status.further, (std::array<int, 2>{7, 8}));
  EXPECT_EQ(status.dmxChannels, 512);
  EXPECT_EQ(status.lastFurther, 9);
  EXPECT_EQ(status.identity, "Stage left");
  EXPECT_EQ(status.trailing, "tail");
}

TEST(ModuleWebStatusTest, StatusLineKeepsWhatWasReadBeforeAMissingField) {
  struct Case {
    std::string line;
    int read;
  };
  for (const auto& [line, expected] : {Case{"", 0}, Case{"garbage", 0}, Case{"5,6,x", 2}, Case{"5,6", 2},
                                       Case{statusInts() + "2023010112,5,6,7,8,512,9,no identity", 57}}) {
    ModuleStatus status;
    EXPECT_EQ(parseStatusLine(line, status), expected) << line;
    EXPECT_EQ(status.identity, "") << line;
  }
  ModuleStatus status;
  parseStatusLine("5,6,x", status);
  // The 6 read before the bad field stays in groupA[1].
  EXPECT_EQ(status.groupA[1], 6);
}

TEST(ModuleWebStatusTest, StatusLineCutsAnIdentityOverThirtyOneBytesAtACharacterBoundary) {
  ModuleStatus status;
  // 30 ASCII bytes, then a two-byte letter whose second byte would be the 32nd.
  const std::string identity = std::string(30, 'a') + "\xC5\xBC" + "b";
  // The cut identity still counts as a field, giving 47 + 11, but the tail is not read and
  // trailing stays empty.
  EXPECT_EQ(parseStatusLine(statusInts() + "2023010112,5,6,7,8,512,9,QV_" + identity + ",tail", status), 47 + 11);
  EXPECT_EQ(status.identity, std::string(30, 'a'));
  EXPECT_EQ(status.trailing, "");
}

}  // namespace
