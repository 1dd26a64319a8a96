// One exchange per step. Over USB every maintenance command reads the answer to the request
// before it, so an operation's first exchange only sends and its result comes with the next.
#include <algorithm>
#include <array>

#include "common/FileBytes.h"
#include "common/TextCodec.h"
#include "module/ModuleTransfer.h"
#include "output/LuUsb.h"
#include "output/ModuleWebClient.h"

namespace {

constexpr int kFixedBlockCountBelowVersion = 12;
constexpr std::int32_t kFixedBlockCount = 251;
constexpr std::int32_t kBufferBlocks = static_cast<std::int32_t>(ModuleTransfer::kImageBufferSize / usb::kBlockSize);
constexpr int kLanClearProgress = 122;

// An answer's bytes up to the first zero byte, as valid UTF-8.
template <std::size_t N>
std::string answerText(const std::array<std::uint8_t, N>& bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return validUtf8(std::string(bytes.begin(), end));
}

// The identity as the module keeps it: 16 bytes, zero-padded, cut at a whole character.
std::array<std::uint8_t, 16> identityBytes(const std::string& text) {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t length = std::min(text.size(), bytes.size());
  while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  std::copy_n(text.begin(), length, bytes.begin());
  return bytes;
}

int share(std::int64_t part, std::int64_t whole, int width) {
  if (whole <= 0) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(part, 0, whole) * width / whole);
}

}  // namespace

std::span<const std::uint8_t, 256> ModuleTransfer::blockAt(std::int32_t number) const {
  return std::span<const std::uint8_t, 256>(image_.data() + static_cast<std::size_t>(number) * usb::kBlockSize, 256);
}

void ModuleTransfer::stepReadSerial() {
  std::array<std::uint8_t, 16> serial{};
  const bool ok = link_.usb.ReadSerial(serial);
  if (stepCount_++ == 0) return;
  if (ok) version_ = usb::SoftwareVersion(serial);
  setTexts([&](ModuleTexts& texts) { texts.serial = ok ? answerText(serial) : kNoAnswer; });
  finish();
}

void ModuleTransfer::stepReadVersion() {
  std::array<std::uint8_t, 16> version{};
  const bool ok = link_.usb.ReadVersionText(version);
  if (stepCount_++ == 0) return;
  const std::string text = ok ? answerText(version) : kNoAnswer;
  if (ok && text.find("DMX") != std::string::npos) generation_ = 2;
  setTexts([&](ModuleTexts& texts) { texts.version = text; });
  finish();
}

void ModuleTransfer::stepReadInfo() {
  std::array<std::uint8_t, 18> identity{};
  const bool ok = link_.usb.ReadIdentity(identity);
  if (stepCount_++ == 0) return;
  if (ok) infoRead_ = true;
  setTexts([&](ModuleTexts& texts) { texts.identity = ok ? answerText(identity) : kNoAnswer; });
  finish();
}

void ModuleTransfer::stepReadInfoLan() {
  ModuleStatus status;
  link_.web->ReadSerial(StatusReader::ProgrammingWindow, status);
  const bool ok = link_.web->ReadStatus(StatusReader::ProgrammingWindow, status);
  if (ok) {
    version_ = status.softwareVersion();
    generation_ = 2;
    infoRead_ = true;
  }
  setTexts([&](ModuleTexts& texts) {
    texts.identity = ok ? status.identity : kNoAnswer;
    texts.serial = ok ? formatSerial(status) : kNoAnswer;
    texts.version = ok ? std::to_string(status.dmxChannels) + " DMX CH" : kNoAnswer;
  });
  finish();
}

void ModuleTransfer::stepWriteIdentity() {
  if (onLan()) {
    link_.web->WriteIdentityHttp(identityToWrite_);
    finish();
    return;
  }
  const bool ok = link_.usb.WriteIdentity(identityBytes(identityToWrite_));
  if (stepCount_++ == 0) return;
  if (ok) infoRead_ = true;
  finish();
}

// Block 0 tells how many blocks follow; a count the buffer cannot hold is a damaged answer.
bool ModuleTransfer::acceptFirstBlock() {
  std::int32_t count = image_[image_layout::kBlockCountAt] | (image_[image_layout::kBlockCountAt + 1] << 8);
  if (count == 0 || SoftwareVersion() < kFixedBlockCountBelowVersion) count = kFixedBlockCount;
  if (count > kBufferBlocks) return false;
  blockCount_ = count;
  memoryBar_ = MemoryBarFor(count);
  link_.usb.SetImageBlockCount(count);
  return true;
}

// The request of each step names the block after the one its answer carries; the loop ends when
// the next number is past the count or an answer is missing.
void ModuleTransfer::stepReadMemory() {
  std::array<std::uint8_t, usb::kBlockSize> block{};
  if (stepCount_++ == 0) {
    link_.usb.SetImageBlockCount(kBufferBlocks);
    link_.usb.ReadBlock(block, 0, SoftwareVersion());
    return;
  }
  if (!link_.usb.ReadBlock(block, blocks_ + 1, SoftwareVersion())) {
    endRead(blocks_ > 0 && blocks_ == blockCount_);
    return;
  }
  std::copy(block.begin(), block.end(), image_.begin() + static_cast<std::ptrdiff_t>(blocks_) * 256);
  ++blocks_;
  if (blocks_ == 1 && !acceptFirstBlock()) {
    endRead(false);
    return;
  }
  progress_ = share(blocks_, blockCount_, kProgressWidth);
}

void ModuleTransfer::endRead(bool ok) {
  const auto bytes = std::span<const std::uint8_t>(image_).first(static_cast<std::size_t>(blockCount_) * usb::kBlockSize);
  if (!ok || !replaceFile(savFile_, bytes)) result_ = TransferResult::Failed;
  finish();
}

void ModuleTransfer::stepReadMemoryLan() {
  link_.web->SetProgressHandler([this](std::int64_t done, std::int64_t total) {
    progress_ = share(done, total, kProgressWidth);
  });
  const bool ok = link_.web->DownloadImage(savFile_);
  link_.web->SetProgressHandler({});
  if (!ok) result_ = TransferResult::Failed;
  finish();
}

void ModuleTransfer::stepPrepare() {
  if (stepCount_++ == 0) {
    link_.usb.PrepareWrite(0, eraseUnits_ * 256 - 256);
    return;
  }
  if (link_.usb.PrepareWrite(1, 0)) {
    operation_ = ModuleOperation::WriteMemory;
    stepCount_ = 0;
    blocks_ = 0;
  } else if (stepCount_ > kMaxPreparePolls) {
    endWrite(false, TransferResult::Failed);
  }
}

void ModuleTransfer::stepPrepareLan() {
  link_.web->SetProgressHandler([this](std::int64_t, std::int64_t) {
    if (progress_ < kLanClearProgress) ++progress_;
  });
  bool cleared = false;
  const bool ok = stepCount_++ == 0 ? link_.web->ClearMemory(0, std::max(BlockCount() - 1, 0), cleared)
                                    : link_.web->ClearMemory(1, 0, cleared);
  link_.web->SetProgressHandler({});
  if (!ok || stepCount_ > kMaxPreparePolls) {
    endWrite(false, TransferResult::UploadFailed);
  } else if (cleared) {
    operation_ = ModuleOperation::WriteMemory;
    stepCount_ = 0;
  }
}

// Block 0 goes out at the first and the second step; the last request is the block count
// itself, past the image. Only the refusal of the number after it ends the write as complete:
// an answer missing anywhere before, the last block's included, fails it.
void ModuleTransfer::stepWrite() {
  const std::int32_t number = std::max(stepCount_ - 1, 0);
  const std::int32_t count = BlockCount();
  const bool ok = link_.usb.WriteBlock(blockAt(std::min(number, kBufferBlocks - 1)), number, SoftwareVersion());
  if (stepCount_++ == 0) return;
  if (!ok) {
    endWrite(number > count, TransferResult::Failed);
    return;
  }
  progress_ = share(number, count, kProgressWidth);
}

void ModuleTransfer::stepWriteLan() {
  const int from = progress_;
  link_.web->SetProgressHandler([this, from](std::int64_t done, std::int64_t total) {
    progress_ = from + share(done, total, kProgressWidth - from);
  });
  const auto bytes = std::span<const std::uint8_t>(image_).first(static_cast<std::size_t>(BlockCount()) * usb::kBlockSize);
  const bool ok = link_.web->UploadImage(link_.projectPath, bytes);
  link_.web->SetProgressHandler({});
  endWrite(ok, TransferResult::UploadFailed);
}

// An upgrade reports completion only when every block arrived.
void ModuleTransfer::endWrite(bool ok, TransferResult failure) {
  if (ok && kind_ == WriteKind::Upgrade) result_ = TransferResult::UpgradeDone;
  if (!ok) result_ = failure;
  if (ok) progress_ = kProgressWidth;
  finish();
}
