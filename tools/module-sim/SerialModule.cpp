/*
 * Answers one command frame against the shared ModuleState. Each answer echoes the command code at
 * offset 1, where zero means refusal, and places text or block data from kDataOffset onward.
 * Memory blocks live in a map, so blocks never written read back as zeros. A preparation erases
 * blocks below a limit, allows writes only below that limit, and makes the next polls report busy
 * before they report it done.
 */
#include "SerialModule.h"

#include <algorithm>

namespace {

constexpr std::size_t kTextLength = 16;
// What the memory holds: a 16-bit block count's worth.
constexpr std::uint32_t kMemoryBlocks = 65536;
// Polls answered "busy" after a preparation, so callers must really poll.
constexpr int kBusyPolls = 2;

void putText(usb::RxFrame& answer, const std::string& text) {
  // Longer text is cut at 16 bytes. Shorter text leaves the rest as zeros from the
  // value-initialized answer.
  std::copy_n(text.begin(), std::min(text.size(), kTextLength), answer.begin() + usb::kDataOffset);
}

std::uint32_t parameterOf(std::span<const std::uint8_t> request) {
  // The block number is three bytes, lowest first: 0x10, 0x02, 0x00 give 0x0210, which is block
  // 528.
  return static_cast<std::uint32_t>(request[3] | (request[4] << 8) | (request[5] << 16));
}

}  // namespace

std::size_t SerialModule::RequestLength(std::uint8_t code) const {
  // Only a 1024-channel module reads a full frame for the DMX code. Every other code, and DMX on a
  // smaller module, uses the command length.
  return code == usb::kDmx && state_.facts.channels == 1024 ? usb::kFrameLength : usb::kCommandLength;
}

usb::RxFrame SerialModule::Answer(std::span<const std::uint8_t> request, std::uint8_t beatByte) {
  usb::RxFrame answer{};
  const std::uint8_t code = request[1];
  const auto payload = request.begin() + usb::kDataOffset;
  answer[1] = code;
  switch (code) {
    case usb::kDmx:
      answer[usb::kBeatByte] = beatByte;
      break;
    case usb::kVersionText:
      putText(answer, state_.facts.versionText);
      break;
    case usb::kSerial:
      putText(answer, state_.facts.serialNumber);
      break;
    case usb::kReadBlock:
      // The 24-bit parameter can name a block past kMemoryBlocks, and that block is refused with
      // code 0.
      if (!readBlock(parameterOf(request), answer)) answer[1] = 0;
      break;
    case usb::kWriteBlock:
      if (!writeBlock(parameterOf(request), payload)) answer[1] = 0;
      break;
    case usb::kPrepare:
      prepare(parameterOf(request));
      // The prepare answer always carries code 0.
      answer[1] = 0;
      break;
    case usb::kPoll:
      // While busy, the poll is echoed with its own code. Once the busy polls are used up, the
      // answer switches to kPrepare, but only while some blocks are prepared.
      if (busyPolls_ > 0) --busyPolls_;
      else if (preparedBlocks_ > 0) answer[1] = usb::kPrepare;
      break;
    case usb::kReadIdentity:
      putText(answer, state_.facts.identity);
      break;
    case usb::kWriteIdentity:
      // The identity is the payload bytes up to the first zero, or all 16 when there is none.
      state_.facts.identity.assign(payload, std::find(payload, payload + kTextLength, std::uint8_t{0}));
      break;
    default:
      break;
  }
  return answer;
}

bool SerialModule::readBlock(std::uint32_t number, usb::RxFrame& answer) const {
  // A block in range that was never written leaves the answer data as zeros.
  if (number >= kMemoryBlocks) return false;
  const auto found = state_.memory.find(number);
  if (found != state_.memory.end()) std::copy(found->second.begin(), found->second.end(), answer.begin() + usb::kDataOffset);
  return true;
}

// Only blocks erased by the last preparation take a write.
bool SerialModule::writeBlock(std::uint32_t number, std::span<const std::uint8_t>::iterator data) {
  if (number >= preparedBlocks_) return false;
  std::copy_n(data, usb::kBlockSize, state_.memory[number].begin());
  return true;
}

// The parameter is the first block of the last 256-block unit to erase.
void SerialModule::prepare(std::uint32_t lastUnitStart) {
  // Example: a parameter of 512 prepares blocks 0 to 767. The count never goes above 65536.
  preparedBlocks_ = std::min(lastUnitStart + 256, kMemoryBlocks);
  // Erases every stored block from 0 up to the limit, not just the last unit.
  state_.memory.erase(state_.memory.begin(), state_.memory.lower_bound(preparedBlocks_));
  busyPolls_ = kBusyPolls;
}
