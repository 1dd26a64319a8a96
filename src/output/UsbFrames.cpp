/*
 * Builds and reads the fixed-size frames of the module's serial protocol. A request starts from
 * PresetFrame, and SetRequest then gives it its code and parameter; answers are read from
 * kDataOffset on.
 */
#include "output/UsbFrames.h"

#include <algorithm>
#include <string_view>

namespace usb {

namespace {

constexpr std::size_t kTextLength = 16;

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

TxFrame PresetFrame() {
  TxFrame frame{};
  frame[0] = 0xAA;
  frame[1] = kDmx;
  frame[15] = 0x55;
  return frame;
}

void SetRequest(TxFrame& frame, Code code, std::uint32_t parameter) {
  frame[1] = code;
  frame[2] = 0;
  frame[3] = static_cast<std::uint8_t>(parameter & 0xFF);
  frame[4] = static_cast<std::uint8_t>((parameter >> 8) & 0xFF);
  // Bits above 23 are dropped, so a parameter past kMaxParameter wraps: 0x1000100 goes out as the
  // bytes 0x00, 0x01, 0x00.
  frame[5] = static_cast<std::uint8_t>((parameter >> 16) & 0xFF);
}

std::uint32_t WireBlockNumber(int block, int softwareVersion) {
  // Firmware below 12, including the -1 from an unreadable serial, gets a shift of five: block 0
  // goes out as 5, block 3 as 8.
  return static_cast<std::uint32_t>(softwareVersion < 12 ? block + 5 : block);
}

std::string IdentityText(const RxFrame& answer) {
  const auto first = answer.begin() + kDataOffset;
  // The search ends after 16 bytes, so a name with no zero byte is cut at 16 characters.
  const auto last = std::find(first, first + kTextLength, std::uint8_t{0});
  return std::string(first, last);
}

int ChannelsFromVersion(const RxFrame& answer) {
  const std::string_view text(reinterpret_cast<const char*>(answer.data() + kDataOffset), 4);
  // Only the first four data bytes are compared, so any version text that starts with "1024"
  // counts as 1024 channels.
  return text == "1024" ? 1024 : 512;
}

int SoftwareVersion(std::span<const std::uint8_t, 16> serial) {
  if (!isDigit(serial[10]) || !isDigit(serial[11])) return -1;
  // For example, '0','9' gives 9 and '1','2' gives 12.
  return (serial[10] - '0') * 10 + (serial[11] - '0');
}

}  // namespace usb
