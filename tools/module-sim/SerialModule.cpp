#include "SerialModule.h"

#include <algorithm>

namespace {

constexpr std::size_t kTextLength = 16;

void putText(usb::RxFrame& answer, const std::string& text) {
  std::copy_n(text.begin(), std::min(text.size(), kTextLength), answer.begin() + usb::kDataOffset);
}

std::uint32_t parameterOf(std::span<const std::uint8_t> request) {
  return static_cast<std::uint32_t>(request[3] | (request[4] << 8) | (request[5] << 16));
}

}  // namespace

std::size_t SerialModule::RequestLength(std::uint8_t code) const {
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
    case usb::kReadBlock: {
      const MemoryBlock& block = state_.memory[parameterOf(request)];
      std::copy(block.begin(), block.end(), answer.begin() + usb::kDataOffset);
      break;
    }
    case usb::kWriteBlock:
      std::copy_n(payload, usb::kBlockSize, state_.memory[parameterOf(request)].begin());
      break;
    case usb::kPrepare:
      prepared_ = true;
      break;
    case usb::kPoll:
      if (prepared_) answer[1] = usb::kPrepare;  // preparation here is instant
      break;
    case usb::kReadIdentity:
      putText(answer, state_.facts.identity);
      break;
    case usb::kWriteIdentity:
      state_.facts.identity.assign(payload, std::find(payload, payload + kTextLength, std::uint8_t{0}));
      break;
    default:
      break;
  }
  return answer;
}
