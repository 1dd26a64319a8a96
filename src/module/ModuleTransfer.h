#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/UserMessage.h"
#include "module/ImageLayout.h"
#include "module/TimerLoan.h"
#include "output/OutputPeriod.h"

class LuUsb;
class ModuleWebClient;

// Where the operations go: the selected LAN module's web service when there is one, else the
// USB link (whose operations fail at once when no module is connected).
struct TransferLink {
  LuUsb& usb;
  ModuleWebClient* web = nullptr;
  // The LAN upload writes its temp.sav here.
  std::filesystem::path projectPath;
};

enum class ModuleOperation : std::uint8_t {
  Idle = 0,
  ReadSerial = 1,
  ReadVersion = 2,
  ReadMemory = 3,
  WriteMemory = 4,
  PrepareMemory = 5,
  ReadInfo = 6,
  WriteIdentity = 7,
};

enum class WriteKind : std::uint8_t { Programming = 1, FromFile = 2, Upgrade = 3 };

enum class TransferResult : std::uint8_t { None = 0, UpgradeDone = 1, Failed = 2, UploadFailed = 4 };

// The boxes of the window; "Brak." where the module gave no answer.
struct ModuleTexts {
  std::string serial;
  std::string version;
  std::string identity;
};

struct ModuleImageBlocks {
  std::span<const std::uint8_t> bytes;  // block count × 256
  std::int32_t blockCount = 0;
  std::int32_t eraseUnits = 0;
};

// The module programming window's operations as a step machine: the user-interface thread
// starts an operation and lends the output timer to Step, which advances it by one exchange per
// call on the timer thread and gives the timer back when the operation is over. Progress and
// result are single values the window's progress timer reads.
class ModuleTransfer {
 public:
  using Clock = std::chrono::steady_clock;
  using Ask = std::function<MessageResult(const UserMessage&)>;
  using ChooseFile = std::function<std::optional<std::filesystem::path>()>;

  static constexpr const char* kNoAnswer = "Brak.";
  static constexpr int kProgressWidth = 366;
  static constexpr int kCurrentVersion = image_layout::kFormatVersion;
  static constexpr std::size_t kImageBufferSize = image_layout::kBufferBytes;
  static constexpr std::size_t kMaxImageBytes = image_layout::kMaxEnd;
  static constexpr std::int32_t kWriteIntervalMs = 15;
  static constexpr auto kStepGuard = std::chrono::milliseconds(10);
  static constexpr auto kOpeningWait = std::chrono::milliseconds(150);
  // Polls of an unfinished memory preparation before the write is given up: about 30 s.
  static constexpr int kMaxPreparePolls = 2000;

  ModuleTransfer(TransferLink link, TimerLoan loan);
  ModuleTransfer(const ModuleTransfer&) = delete;
  ModuleTransfer& operator=(const ModuleTransfer&) = delete;

  // Reads serial number, version text and identity (or the LAN status), 150 ms apart.
  void Open();
  ModuleTexts Texts() const;
  bool InfoRead() const { return infoRead_.load(); }
  int SoftwareVersion() const { return version_.load(); }
  bool CurrentGeneration() const { return generation_.load() == 2; }
  // The upgrade button then reads "Update module", in red.
  bool NeedsUpdate() const;

  void WriteIdentity(const std::string& text);
  // Nothing starts when the file choice is cancelled.
  void Read(const ChooseFile& chooseSav);
  std::optional<UserMessage> ProgrammingRefusal() const;
  void StartProgramming(const ModuleImageBlocks& image);
  std::optional<UserMessage> ProgramFromFile(const ChooseFile& chooseSav);
  std::optional<UserMessage> Upgrade(const Ask& ask, const ChooseFile& chooseUpd);

  bool Busy() const { return operation_.load() != ModuleOperation::Idle; }
  ModuleOperation Operation() const { return operation_.load(); }
  int Progress() const { return progress_.load(); }
  int MemoryBarWidth() const { return memoryBar_.load(); }
  std::int32_t BlockCount() const { return blockCount_.load(); }
  // The result waiting for the progress timer, reset once taken.
  TransferResult TakeResult() { return result_.exchange(TransferResult::None); }
  static UserMessage ResultMessage(TransferResult result);
  // The memory bar's width for an image: 366 pixels for 16384 blocks, at least 5.
  static int MemoryBarFor(std::int32_t blocks);

  // The timer handler while an operation runs.
  void Step(Clock::time_point now);

 private:
  bool onLan() const { return link_.web != nullptr; }
  void start(ModuleOperation operation, std::int32_t interval);
  void waitUntilIdle() const;
  void finish();
  std::optional<UserMessage> generationRefusal() const;
  std::optional<UserMessage> loadFile(const std::filesystem::path& file);
  void startWrite(WriteKind kind);
  void setTexts(const std::function<void(ModuleTexts&)>& change);

  void stepReadSerial();
  void stepReadVersion();
  void stepReadInfo();
  void stepReadInfoLan();
  void stepWriteIdentity();
  void stepReadMemory();
  void stepReadMemoryLan();
  void stepPrepare();
  void stepPrepareLan();
  void stepWrite();
  void stepWriteLan();
  void endRead(bool ok);
  void endWrite(bool ok, TransferResult failure);
  bool acceptFirstBlock();
  std::span<const std::uint8_t, 256> blockAt(std::int32_t number) const;

  TransferLink link_;
  TimerLoan loan_;
  std::atomic<ModuleOperation> operation_{ModuleOperation::Idle};
  std::atomic<TransferResult> result_{TransferResult::None};
  std::atomic<int> progress_{0};
  std::atomic<int> memoryBar_{0};
  std::atomic<int> version_{0};
  std::atomic<int> generation_{0};
  std::atomic<bool> infoRead_{false};
  std::atomic<std::int32_t> blockCount_{0};

  mutable std::mutex textsMutex_;
  ModuleTexts texts_;

  // Set before an operation starts; then touched only by Step.
  WriteKind kind_ = WriteKind::Programming;
  std::string identityToWrite_;
  std::filesystem::path savFile_;
  std::vector<std::uint8_t> image_;
  std::int32_t eraseUnits_ = 0;
  bool ending_ = false;
  int stepCount_ = 0;
  std::int32_t blocks_ = 0;
  std::optional<Clock::time_point> lastAction_;
};
