#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Byte layouts of the module's serial protocol.
namespace usb {

inline constexpr std::size_t kCommandLength = 528;
inline constexpr std::size_t kFrameLength = 1040;
inline constexpr std::size_t kAnswerLength = 272;
inline constexpr std::size_t kDataOffset = 16;
inline constexpr std::size_t kBlockSize = 256;
inline constexpr std::size_t kBeatByte = 12;
inline constexpr std::uint32_t kMaxParameter = 0xFFFFFF;

enum Code : std::uint8_t {
  kDmx = 1,
  kVersionText = 2,
  kSerial = 3,
  kReadBlock = 4,
  kWriteBlock = 5,
  kPrepare = 8,
  kPoll = 9,
  kReadIdentity = 10,
  kWriteIdentity = 11,
};

using TxFrame = std::array<std::uint8_t, kFrameLength>;
using RxFrame = std::array<std::uint8_t, kAnswerLength>;

// A DMX request with every channel at 0.
TxFrame PresetFrame();
// Sets the command code and the 24-bit little-endian parameter; the framing bytes stay.
void SetRequest(TxFrame& frame, Code code, std::uint32_t parameter);
// Older firmware keeps five blocks of its own before the image.
std::uint32_t WireBlockNumber(int block, int softwareVersion);
// Answer bytes 16-31 up to the first zero byte.
std::string IdentityText(const RxFrame& answer);
// 1024 for a two-universe module's version text, else 512.
int ChannelsFromVersion(const RxFrame& answer);
// The two digits at characters 10-11 of the serial number, or -1 when they are not digits.
int SoftwareVersion(std::span<const std::uint8_t, 16> serial);

}  // namespace usb
