/*
 * Tests the helpers that build fixed-size request frames and decode answer frames, without any
 * device. They cover the framing bytes, the 24-bit request parameter, block numbering that depends
 * on software version, identity and version text, and the software version taken from a serial
 * number.
 */
#include <gtest/gtest.h>

#include <array>

#include "output/UsbFrames.h"

namespace {

// The answer is zero-filled before the text is copied in at kDataOffset, so shorter text is
// followed by zero bytes.
usb::RxFrame answerWithText(std::string_view text) {
  usb::RxFrame answer{};
  std::copy(text.begin(), text.end(), answer.begin() + usb::kDataOffset);
  return answer;
}

TEST(UsbFramesTest, PresetFrameIsADmxRequestWithFraming) {
  const usb::TxFrame frame = usb::PresetFrame();
  EXPECT_EQ(frame[0], 0xAA);
  EXPECT_EQ(frame[1], usb::kDmx);
  EXPECT_EQ(frame[15], 0x55);
  // The bytes around the two framing markers, and one far into the frame, must all be zero.
  for (std::size_t i : {2u, 3u, 4u, 5u, 6u, 13u, 14u, 16u, 1039u}) EXPECT_EQ(frame[i], 0) << i;
}

TEST(UsbFramesTest, RequestParameterIsLittleEndian24BitAndKeepsFraming) {
  usb::TxFrame frame = usb::PresetFrame();
  frame[2] = 9;
  // The parameter 0x123456 lands low byte first in bytes 3 to 5: 0x56, 0x34, 0x12. Byte 2, set to
  // 9 beforehand, is cleared.
  usb::SetRequest(frame, usb::kReadBlock, 0x123456);
  EXPECT_EQ(frame[1], usb::kReadBlock);
  EXPECT_EQ(frame[2], 0);
  EXPECT_EQ(frame[3], 0x56);
  EXPECT_EQ(frame[4], 0x34);
  EXPECT_EQ(frame[5], 0x12);
  EXPECT_EQ(frame[0], 0xAA);
  EXPECT_EQ(frame[15], 0x55);
  usb::SetRequest(frame, usb::kDmx, 0);
  EXPECT_EQ(frame[3] | frame[4] | frame[5], 0);
}

TEST(UsbFramesTest, OlderFirmwareShiftsBlocksByFive) {
  // With version 11, block 1 goes out as 6, and version 0 also adds five. Version 12 sends block 1
  // unchanged, and version 22 sends block 250 unchanged.
  EXPECT_EQ(usb::WireBlockNumber(1, 11), 6u);
  EXPECT_EQ(usb::WireBlockNumber(1, 12), 1u);
  EXPECT_EQ(usb::WireBlockNumber(0, 0), 5u);
  EXPECT_EQ(usb::WireBlockNumber(250, 22), 250u);
}

TEST(UsbFramesTest, IdentityStopsAtZeroOrSixteenBytes) {
  EXPECT_EQ(usb::IdentityText(answerWithText("Club A")), "Club A");
  // Nineteen characters are cut to the first sixteen. Multibyte UTF-8 passes through unchanged.
  EXPECT_EQ(usb::IdentityText(answerWithText("0123456789abcdefXYZ")), "0123456789abcdef");
  EXPECT_EQ(usb::IdentityText(answerWithText("")), "");
  EXPECT_EQ(usb::IdentityText(answerWithText("Bar \xC5\xBC")), "Bar \xC5\xBC");
}

TEST(UsbFramesTest, OnlyAVersionStartingWith1024HasTwoUniverses) {
  EXPECT_EQ(usb::ChannelsFromVersion(answerWithText("1024 DMX v3")), 1024);
  EXPECT_EQ(usb::ChannelsFromVersion(answerWithText("1023 DMX")), 512);
  // Only a leading "1024" counts. "1023", or "1024" later in the text, gives 512.
  EXPECT_EQ(usb::ChannelsFromVersion(answerWithText("512 DMX 1024")), 512);
  EXPECT_EQ(usb::ChannelsFromVersion(answerWithText("")), 512);
}

TEST(UsbFramesTest, SoftwareVersionIsCharactersTenAndEleven) {
  const auto serial = [](std::string_view text) {
    std::array<std::uint8_t, 16> bytes{};
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
  };
  // Characters 10 and 11, "22" or "09", give 22 or 9. A non-digit there, or an all-zero serial,
  // gives -1.
  EXPECT_EQ(usb::SoftwareVersion(serial("SN12345678221234")), 22);
  EXPECT_EQ(usb::SoftwareVersion(serial("SN12345678091234")), 9);
  EXPECT_EQ(usb::SoftwareVersion(serial("SN12345678x21234")), -1);
  EXPECT_EQ(usb::SoftwareVersion(serial("")), -1);
}

}  // namespace
