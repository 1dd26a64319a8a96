/*
 * Drives the module programming window's operations over a borrowed timer. Each public call does
 * nothing while an operation runs. It then stages its image, file or identity in members and calls
 * start, which resets the step state and lends the timer to Step. Step dispatches to the USB or
 * LAN step of the current operation. Once a step calls finish, Step gives the timer back and goes
 * idle. Refusals are returned to the caller as messages, while transfer results wait in result_
 * for the window's timer. The module texts are shared between threads under textsMutex_.
 */
#include "module/ModuleTransfer.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "common/FileBytes.h"
#include "output/LuUsb.h"
#include "output/UsbFrames.h"

namespace {

using namespace std::chrono_literals;

constexpr std::int32_t kFullBar = 16384;
constexpr int kMinimumBar = 5;

UserMessage message(MessageKind kind, std::string text, unsigned buttons = ButtonOk) {
  return {kind, {{std::move(text), true}}, buttons};
}

UserMessage error(std::string text) { return message(MessageKind::Error, std::move(text)); }

bool askedYes(const ModuleTransfer::Ask& ask, std::string question) {
  return ask(message(MessageKind::Confirmation, std::move(question), ButtonYes | ButtonNo)) == MessageResult::Yes;
}

}  // namespace

ModuleTransfer::ModuleTransfer(TransferLink link, TimerLoan loan)
    : link_(std::move(link)), loan_(std::move(loan)), image_(kImageBufferSize) {}

ModuleTexts ModuleTransfer::Texts() const {
  std::lock_guard lock(textsMutex_);
  return texts_;
}

bool ModuleTransfer::NeedsUpdate() const {
  const std::string serial = Texts().serial;
  // An update is suggested only when a real serial was read and the module's software version
  // differs from the current format version.
  return !serial.empty() && serial != kNoAnswer && SoftwareVersion() != kCurrentVersion;
}

void ModuleTransfer::setTexts(const std::function<void(ModuleTexts&)>& change) {
  std::lock_guard lock(textsMutex_);
  change(texts_);
}

void ModuleTransfer::start(ModuleOperation operation, std::int32_t interval) {
  stepCount_ = 0;
  blocks_ = 0;
  // Clearing lastAction_ lets the first step of a new operation run without waiting out
  // kStepGuard.
  lastAction_.reset();
  operation_ = operation;
  // The step state is reset before the timer is lent, since Step may run as soon as it is.
  loan_.lend(interval, [this] { Step(Clock::now()); });
}

// Each operation is bounded by the links' own time-outs, so the wait ends.
void ModuleTransfer::waitUntilIdle() const {
  while (Busy()) std::this_thread::sleep_for(2ms);
}

void ModuleTransfer::finish() { ending_ = true; }

void ModuleTransfer::Open() {
  // The three reads run one after another and block the caller. Each waits kOpeningWait and then
  // until the operation is idle, so they never overlap.
  for (const auto operation : {ModuleOperation::ReadSerial, ModuleOperation::ReadVersion, ModuleOperation::ReadInfo}) {
    start(operation, kOutputPeriodMs);
    std::this_thread::sleep_for(kOpeningWait);
    waitUntilIdle();
  }
}

void ModuleTransfer::WriteIdentity(const std::string& text) {
  if (Busy()) return;
  identityToWrite_ = text;
  start(ModuleOperation::WriteIdentity, kOutputPeriodMs);
}

void ModuleTransfer::Read(const ChooseFile& chooseSav) {
  if (Busy()) return;
  const auto file = chooseSav();
  if (!file) return;
  savFile_ = *file;
  progress_ = 0;
  start(ModuleOperation::ReadMemory, kOutputPeriodMs);
}

std::optional<UserMessage> ModuleTransfer::generationRefusal() const {
  if (!CurrentGeneration()) return error("Old version of the module DMX");
  return std::nullopt;
}

std::optional<UserMessage> ModuleTransfer::ProgrammingRefusal() const {
  if (auto refusal = generationRefusal()) return refusal;
  if (SoftwareVersion() != kCurrentVersion)
    return error("The DMX module has an incompatible software version. Module update is required.");
  return std::nullopt;
}

void ModuleTransfer::StartProgramming(const ModuleImageBlocks& image) {
  // Nothing starts while busy or when the image exceeds the size bound, and no message is
  // returned.
  if (Busy() || image.bytes.size() > kMaxImageBytes + 1) return;
  // The whole buffer is zeroed first, so bytes past a shorter image never carry data from an
  // earlier one.
  std::fill(image_.begin(), image_.end(), std::uint8_t{0});
  std::copy(image.bytes.begin(), image.bytes.end(), image_.begin());
  blockCount_ = image.blockCount;
  eraseUnits_ = image.eraseUnits;
  memoryBar_ = MemoryBarFor(image.blockCount);
  startWrite(WriteKind::Programming);
}

std::optional<UserMessage> ModuleTransfer::loadFile(const std::filesystem::path& file) {
  std::error_code failure;
  // The size is checked before reading, so an oversized file is refused as NO MEMORY without being
  // loaded.
  const auto size = std::filesystem::file_size(file, failure);
  if (failure) return error("The specified file was not found");
  if (size > kMaxImageBytes) return error("NO MEMORY");
  const auto bytes = readFileBytes(file);
  if (!bytes) return error("The specified file was not found");
  std::fill(image_.begin(), image_.end(), std::uint8_t{0});
  std::copy(bytes->begin(), bytes->end(), image_.begin());
  // The block count rounds up: a 1000-byte file gives 4 blocks of 256 bytes.
  const auto blocks = static_cast<std::int32_t>((bytes->size() + usb::kBlockSize - 1) / usb::kBlockSize);
  blockCount_ = blocks;
  eraseUnits_ = image_layout::eraseUnitsFor(blocks);
  return std::nullopt;
}

std::optional<UserMessage> ModuleTransfer::ProgramFromFile(const ChooseFile& chooseSav) {
  if (Busy()) return std::nullopt;
  if (auto refusal = generationRefusal()) return refusal;
  const auto file = chooseSav();
  if (!file) return std::nullopt;
  if (auto failure = loadFile(*file)) return failure;
  // The file's format-version byte must equal the module's software version, or the file is
  // refused.
  if (image_[image_layout::kFormatVersionAt] != SoftwareVersion()) return error("Old version of the file");
  memoryBar_ = MemoryBarFor(blockCount_);
  startWrite(WriteKind::FromFile);
  return std::nullopt;
}

std::optional<UserMessage> ModuleTransfer::Upgrade(const Ask& ask, const ChooseFile& chooseUpd) {
  if (Busy()) return std::nullopt;
  if (auto refusal = generationRefusal()) return refusal;
  if (!askedYes(ask, "The saved project in the DMX module will be deleted. Do you want to continue?"))
    return std::nullopt;
  const auto file = chooseUpd();
  if (!file) return std::nullopt;
  if (auto failure = loadFile(*file)) return failure;
  // Unlike programming from a file, a version mismatch here is only a question, and the user may
  // go on.
  if (image_[image_layout::kFormatVersionAt] != kCurrentVersion &&
      !askedYes(ask, "The selected file has an incompatible software version. Do you want to continue?"))
    return std::nullopt;
  memoryBar_ = MemoryBarFor(blockCount_);
  startWrite(WriteKind::Upgrade);
  return std::nullopt;
}

void ModuleTransfer::startWrite(WriteKind kind) {
  kind_ = kind;
  progress_ = 0;
  // The USB link is told the block count before the memory preparation starts.
  link_.usb.SetImageBlockCount(blockCount_);
  start(ModuleOperation::PrepareMemory, kWriteIntervalMs);
}

int ModuleTransfer::MemoryBarFor(std::int32_t blocks) {
  // 8192 blocks give 8192 × 366 / 16384 = 183 pixels. 100 blocks give 2, which is raised to 5.
  return std::max(kMinimumBar, blocks * kProgressWidth / kFullBar);
}

UserMessage ModuleTransfer::ResultMessage(TransferResult result) {
  switch (result) {
    case TransferResult::UpgradeDone:
      return message(MessageKind::Information, "Sending module updates completed !!! Please restart the module.");
    case TransferResult::Failed:
      return error("Error reading DMX module");
    case TransferResult::UploadFailed:
      return error("Error Transfer");
    case TransferResult::None:
      break;
  }
  // None has no message, so an empty UserMessage is returned.
  return {};
}

void ModuleTransfer::Step(Clock::time_point now) {
  // Ticks closer than kStepGuard to the previous step are dropped, so exchanges are never sent
  // faster than that.
  if (lastAction_ && now - *lastAction_ < kStepGuard) return;
  lastAction_ = now;
  switch (operation_.load()) {
    case ModuleOperation::ReadSerial:
      // Over LAN, the info read fills in serial and version too, so these two operations end at
      // once.
      onLan() ? finish() : stepReadSerial();
      break;
    case ModuleOperation::ReadVersion:
      onLan() ? finish() : stepReadVersion();
      break;
    case ModuleOperation::ReadInfo:
      onLan() ? stepReadInfoLan() : stepReadInfo();
      break;
    case ModuleOperation::WriteIdentity:
      stepWriteIdentity();
      break;
    case ModuleOperation::ReadMemory:
      onLan() ? stepReadMemoryLan() : stepReadMemory();
      break;
    case ModuleOperation::PrepareMemory:
      onLan() ? stepPrepareLan() : stepPrepare();
      break;
    case ModuleOperation::WriteMemory:
      onLan() ? stepWriteLan() : stepWrite();
      break;
    case ModuleOperation::Idle:
      break;
  }
  // The timer goes back before the operation reads as over, so an operation started at once
  // cannot have its interval overwritten by this hand-back.
  if (!ending_) return;
  ending_ = false;
  loan_.giveBack();
  operation_ = ModuleOperation::Idle;
}
