/*
 * Exercises ModuleTransfer against a pseudo-terminal module through TransferRig. Opening reads the
 * module's texts and gives the timer back. Programming writes 256-byte blocks, reading saves the
 * block count stated in block 0, and upgrades and identity writes take the same stepped path.
 * Failures are provoked by silencing the module mid-operation, or by feeding damaged files and No
 * answers. Results are checked through TakeResult, the message texts and the requests the module
 * recorded. Calling ClearRequests before an operation lets Requests see only that operation's
 * traffic.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "TransferRig.h"
#include "common/FileBytes.h"
#include "support/Eventually.h"

namespace {

using namespace std::chrono_literals;

// Joins request bytes 3 to 5 into a 24-bit little-endian parameter. The request code is in byte 1,
// the byte that Requests filters on.
std::uint32_t parameterOf(const std::vector<std::uint8_t>& request) {
  return static_cast<std::uint32_t>(request[3] | (request[4] << 8) | (request[5] << 16));
}

std::vector<std::uint32_t> numbersOf(const std::vector<std::vector<std::uint8_t>>& requests) {
  std::vector<std::uint32_t> numbers;
  for (const auto& request : requests) numbers.push_back(parameterOf(request));
  return numbers;
}

// Fills bytes with (i mod 251) + 1 and puts the version at offset 219 only when the file reaches
// that far. A 100-byte file therefore carries no version byte.
Bytes fileImage(std::size_t size, std::uint8_t version) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i % 251 + 1);
  if (size > 219) bytes[219] = version;
  return bytes;
}

std::filesystem::path writeFile(const TempDir& dir, const std::string& name, const Bytes& bytes) {
  const auto path = dir / name;
  EXPECT_TRUE(replaceFile(path, bytes));
  return path;
}

ModuleTransfer::ChooseFile choose(const std::filesystem::path& path) {
  return [path] { return std::optional<std::filesystem::path>(path); };
}

// An absent message compares as the empty string, so "no refusal" can be checked with EXPECT_EQ.
std::string textOf(const std::optional<UserMessage>& message) { return message ? message->sourceText() : ""; }

TEST(ModuleTransferTest, OpeningReadsTheModuleAndGivesTheTimerBack) {
  TransferRig rig;
  rig.Open();
  const ModuleTexts texts = rig.transfer.Texts();
  EXPECT_EQ(texts.serial, "SN12345678221234");
  EXPECT_EQ(texts.version, "512 DMX v2");
  EXPECT_EQ(texts.identity, "Club A");
  EXPECT_TRUE(rig.transfer.InfoRead());
  EXPECT_TRUE(rig.transfer.CurrentGeneration());
  EXPECT_EQ(rig.transfer.SoftwareVersion(), 22);
  EXPECT_FALSE(rig.transfer.NeedsUpdate());
  EXPECT_FALSE(rig.transfer.ProgrammingRefusal());

  // After Open the timer is back on the output tick at kOutputPeriodMs, and the counter keeps
  // rising because the real timer runs.
  EXPECT_FALSE(rig.lent);
  EXPECT_EQ(rig.interval, kOutputPeriodMs);
  const int calls = rig.outputCalls;
  EXPECT_TRUE(eventually([&] { return rig.outputCalls > calls + 2; })) << "the output tick runs again";
}

TEST(ModuleTransferTest, AnOlderOrForeignModuleIsRefused) {
  struct Case {
    std::string serial, version;
    bool needsUpdate;
    std::string programming;
  };
  // The first case has the current version text but a serial that calls for an update. The second
  // keeps the accepted serial but carries an older version text.
  const std::vector<Case> cases{
      {"SN12345678211234", "512 DMX v2", true,
       "The DMX module has an incompatible software version. Module update is required."},
      {"SN12345678221234", "512 v1", false, "Old version of the module DMX"},
  };
  for (const Case& c : cases) {
    TransferRig rig;
    rig.module.setTexts(c.serial, c.version);
    rig.Open();
    EXPECT_EQ(rig.transfer.NeedsUpdate(), c.needsUpdate) << c.serial;
    EXPECT_EQ(textOf(rig.transfer.ProgrammingRefusal()), c.programming) << c.serial;
  }

  TransferRig rig;
  rig.module.setTexts("SN12345678221234", "512 v1");
  rig.Open();
  bool asked = false;
  // Both callbacks set asked, so the final check proves that the refusal is returned before any
  // file is chosen or any question is put.
  const auto never = [&asked] {
    asked = true;
    return std::optional<std::filesystem::path>();
  };
  const auto ask = [&asked](const UserMessage&) {
    asked = true;
    return MessageResult::Yes;
  };
  EXPECT_EQ(textOf(rig.transfer.ProgramFromFile(never)), "Old version of the module DMX");
  EXPECT_EQ(textOf(rig.transfer.Upgrade(ask, never)), "Old version of the module DMX");
  EXPECT_FALSE(asked);
}

TEST(ModuleTransferTest, WithoutAModuleEveryBoxSaysNone) {
  TransferRig rig(false);
  rig.Open();
  const ModuleTexts texts = rig.transfer.Texts();
  // With no module discovered, all three texts carry the same placeholder and no info counts as
  // read.
  EXPECT_EQ(texts.serial, "Brak.");
  EXPECT_EQ(texts.version, "Brak.");
  EXPECT_EQ(texts.identity, "Brak.");
  EXPECT_FALSE(rig.transfer.InfoRead());
  EXPECT_FALSE(rig.transfer.NeedsUpdate());
}

TEST(ModuleTransferTest, AFileOf1000BytesIsWrittenAsFourPaddedBlocks) {
  TransferRig rig;
  rig.Open();
  const Bytes bytes = fileImage(1000, 22);
  rig.ClearRequests();
  EXPECT_FALSE(rig.transfer.ProgramFromFile(choose(writeFile(rig.dir, "show.sav", bytes))));
  // 1000 bytes need ceil(1000 / 256) = 4 blocks. The last block holds 232 bytes of file, followed
  // by zeros, as the expected arrays below are built.
  EXPECT_EQ(rig.transfer.BlockCount(), 4);
  // While the write runs, the timer is lent at kWriteIntervalMs instead of the output period.
  EXPECT_EQ(rig.interval, ModuleTransfer::kWriteIntervalMs);
  rig.StepUntilIdle();

  const auto prepare = rig.Requests(usb::kPrepare);
  ASSERT_EQ(prepare.size(), 1u);
  EXPECT_EQ(parameterOf(prepare[0]), 0u) << "one erase unit";
  // The write requests' parameters are recorded as 0, 0, 1, 2, 3, 4, and this exact sequence is
  // pinned.
  EXPECT_EQ(numbersOf(rig.Requests(usb::kWriteBlock)), (std::vector<std::uint32_t>{0, 0, 1, 2, 3, 4}));
  for (std::uint32_t block = 0; block < 4; ++block) {
    std::array<std::uint8_t, 256> expected{};
    // Positions past the end of the file stay zero in the expected block.
    for (std::size_t i = 0; i < 256 && block * 256 + i < bytes.size(); ++i) expected[i] = bytes[block * 256 + i];
    EXPECT_EQ(rig.module.block(block), expected) << block;
  }
  EXPECT_EQ(rig.transfer.TakeResult(), TransferResult::None);
  // A finished operation leaves the progress at its full width and the timer no longer lent.
  EXPECT_EQ(rig.transfer.Progress(), ModuleTransfer::kProgressWidth);
  EXPECT_FALSE(rig.lent);
}

TEST(ModuleTransferTest, ReadingAnImageOf300BlocksSavesExactlyThem) {
  TransferRig rig;
  for (std::uint32_t block = 0; block < 310; ++block) rig.module.setBlock(block, patternBlock(block));
  auto first = patternBlock(0);
  // The module holds blocks 0 to 309, but block 0 stores the count 300 little-endian in bytes 220
  // and 221, so only 300 blocks are saved.
  first[220] = 300 & 0xFF;
  first[221] = 300 >> 8;
  rig.module.setBlock(0, first);
  rig.Open();
  rig.ClearRequests();
  const auto file = rig.dir / "read.sav";
  rig.transfer.Read(choose(file));
  rig.StepUntilIdle();

  std::vector<std::uint32_t> expected(301);
  std::iota(expected.begin(), expected.end(), 0u);
  // That is 301 read requests in all, although the file holds 300 blocks.
  EXPECT_EQ(numbersOf(rig.Requests(usb::kReadBlock)), expected) << "block 0 to block 300";
  const auto saved = readFileBytes(file);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), 300u * 256);
  // Block 0 is saved as read, with its count bytes included.
  EXPECT_TRUE(std::equal(first.begin(), first.end(), saved->begin()));
  const auto last = patternBlock(299);
  EXPECT_TRUE(std::equal(last.begin(), last.end(), saved->end() - 256));
  EXPECT_EQ(rig.transfer.TakeResult(), TransferResult::None);
  EXPECT_EQ(rig.transfer.Progress(), ModuleTransfer::kProgressWidth);
}

TEST(ModuleTransferTest, AModuleThatStopsAnsweringFailsTheTransferAndLeavesNoFile) {
  TransferRig rig;
  rig.Open();
  const auto file = rig.dir / "read.sav";
  rig.transfer.Read(choose(file));
  // After three steps the module falls silent. The transfer notices the missing answer, reports
  // Failed and leaves no partial file behind.
  rig.StepUntilIdle(3);
  rig.module.setMode(PtyModule::Mode::Silent);
  rig.StepUntilIdle();
  EXPECT_EQ(rig.transfer.TakeResult(), TransferResult::Failed);
  EXPECT_FALSE(std::filesystem::exists(file));

  rig.module.setMode(PtyModule::Mode::Answer);
  // A 2560-byte file is ten blocks; silencing the module six steps in breaks the write the same
  // way.
  EXPECT_FALSE(rig.transfer.ProgramFromFile(choose(writeFile(rig.dir, "a.sav", fileImage(2560, 22)))));
  rig.StepUntilIdle(6);
  rig.module.setMode(PtyModule::Mode::Silent);
  rig.StepUntilIdle();
  EXPECT_EQ(rig.transfer.TakeResult(), TransferResult::Failed);
  EXPECT_EQ(ModuleTransfer::ResultMessage(TransferResult::Failed).sourceText(), "Error reading DMX module");

  rig.module.setMode(PtyModule::Mode::Answer);
  rig.Open();
  EXPECT_TRUE(rig.transfer.InfoRead()) << "the module can be reached again";
}

// A count of 0xFFFF in block 0 is more than the buffer holds, so the read fails within a few
// steps.
TEST(ModuleTransferTest, ABlockCountBeyondTheBufferIsADamagedAnswer) {
  TransferRig rig;
  std::array<std::uint8_t, 256> first{};
  first[220] = 0xFF;
  first[221] = 0xFF;
  rig.module.setBlock(0, first);
  rig.Open();
  const auto file = rig.dir / "read.sav";
  rig.transfer.Read(choose(file));
  EXPECT_LT(rig.StepUntilIdle(), 5);
  EXPECT_EQ(rig.transfer.TakeResult(), TransferResult::Failed);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ModuleTransferTest, DamagedFilesGetTheirMessageAndNothingIsSent) {
  TransferRig rig;
  rig.Open();
  struct Case {
    std::string name;
    Bytes bytes;
    std::string message;
  };
  // The empty, version-21 and 100-byte files all get the old-version message, the last because it
  // ends before offset 219. One byte over kMaxImageBytes gets the memory message instead.
  const std::vector<Case> cases{
      {"empty.sav", {}, "Old version of the file"},
      {"older.sav", fileImage(700, 21), "Old version of the file"},
      {"short.sav", fileImage(100, 22), "Old version of the file"},
      {"huge.sav", fileImage(ModuleTransfer::kMaxImageBytes + 1, 22), "NO MEMORY"},
  };
  rig.ClearRequests();
  for (const Case& c : cases)
    EXPECT_EQ(textOf(rig.transfer.ProgramFromFile(choose(writeFile(rig.dir, c.name, c.bytes)))), c.message) << c.name;
  EXPECT_EQ(textOf(rig.transfer.ProgramFromFile(choose(rig.dir / "missing.sav"))), "The specified file was not found");
  EXPECT_FALSE(rig.transfer.Busy());
  // None of the cases starts a transfer or sends a prepare request.
  EXPECT_TRUE(rig.Requests(usb::kPrepare).empty());
}

TEST(ModuleTransferTest, UpgradeAsksTwiceAndReportsCompletionOnlyWhenEveryBlockArrived) {
  TransferRig rig;
  rig.Open();
  const auto file = writeFile(rig.dir, "fw.upd", fileImage(512, 21));
  std::vector<std::string> questions;
  std::vector<MessageResult> answers;
  // Hands out the queued answers in order and records each question's text.
  const auto ask = [&](const UserMessage& question) {
    questions.push_back(question.sourceText());
    const MessageResult answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  };

  rig.ClearRequests();
  // A No to the first question stops at once. A Yes then No stops at the second question, which is
  // asked because the file carries version 21.
  answers = {MessageResult::No};
  EXPECT_FALSE(rig.transfer.Upgrade(ask, choose(file)));
  answers = {MessageResult::Yes, MessageResult::No};
  EXPECT_FALSE(rig.transfer.Upgrade(ask, choose(file)));
  EXPECT_FALSE(rig.transfer.Busy());
  EXPECT_TRUE(rig.Requests(usb::kPrepare).empty()) << "No sends nothing";
  EXPECT_EQ(questions, (std::vector<std::string>{
                           "The saved project in the DMX module will be deleted. Do you want to continue?",
                           "The saved project in the DMX module will be deleted. Do you want to continue?",
                           "The selected file has an incompatible software version. Do you want to continue?"}));

  answers = {MessageResult::Yes, MessageResult::Yes};
  EXPECT_FALSE(rig.transfer.Upgrade(ask, choose(file)));
  rig.StepUntilIdle();
  // With two Yes answers, the 512-byte file is written and the result is UpgradeDone. Block 1
  // holds the file's second half.
  EXPECT_EQ(rig.transfer.TakeResult(), TransferResult::UpgradeDone);
  EXPECT_EQ(rig.module.block(1), (std::array<std::uint8_t, 256>{[] {
              std::array<std::uint8_t, 256> b{};
              const Bytes bytes = fileImage(512, 21);
              std::copy(bytes.begin() + 256, bytes.end(), b.begin());
              return b;
            }()}));

  answers = {MessageResult::Yes, MessageResult::Yes};
  EXPECT_FALSE(rig.transfer.Upgrade(ask, choose(file)));
  // Silencing the module four steps into a new upgrade turns the result into Failed.
  rig.StepUntilIdle(4);
  rig.module.setMode(PtyModule::Mode::Silent);
  rig.StepUntilIdle();
  EXPECT_EQ(rig.transfer.TakeResult(), TransferResult::Failed) << "a broken upgrade is not reported as completed";
}

TEST(ModuleTransferTest, TheIdentityIsWrittenCutAtAWholeCharacter) {
  TransferRig rig;
  rig.Open();
  // The identity is cut so that the UTF-8 text ends on a whole character. "Sala główna " is kept,
  // and the dash and the rest are dropped.
  rig.transfer.WriteIdentity("Sala główna – scena");
  rig.StepUntilIdle();
  EXPECT_EQ(rig.module.identity(), "Sala główna ");
  rig.Open();
  EXPECT_EQ(rig.transfer.Texts().identity, "Sala główna ");
}

}  // namespace
