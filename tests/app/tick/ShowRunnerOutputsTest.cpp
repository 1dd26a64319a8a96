#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/ShowRunner.h"
#include "output/OutputLinks.h"

namespace {

using namespace std::chrono_literals;

struct Record {
  std::atomic<int> sends{0};
  std::atomic<bool> stopped{false};
  std::atomic<bool> sentWhileStopped{false};
};

// An output that only notes what the tick does with it.
class RecordingOutput final : public NetworkOutput {
 public:
  explicit RecordingOutput(std::shared_ptr<Record> record)
      : NetworkOutput(*ParseOutputTarget("ola")), record_(std::move(record)) {}

  void Send(const DmxImage::Values&) override {
    if (record_->stopped) record_->sentWhileStopped = true;
    ++record_->sends;
  }
  void Stop() override { record_->stopped = true; }

 private:
  std::shared_ptr<Record> record_;
};

StandardOutputs::Outputs outputsRecordingTo(const std::shared_ptr<Record>& record) {
  StandardOutputs::Outputs outputs;
  outputs.push_back(std::make_unique<RecordingOutput>(record));
  return outputs;
}

bool sentTo(const Record& record) {
  for (int i = 0; i < 100 && record.sends == 0; ++i) std::this_thread::sleep_for(10ms);
  return record.sends > 0;
}

// Swapped between ticks: each set is sent to until it is replaced, then stopped and never sent to
// again; the runner's stop stops the last set.
TEST(ShowRunnerOutputsTest, OutputsSwappedWhileTheTickRunsStopAndAreNotSentToAgain) {
  LuDmxSpace space;
  ShowRunner runner(space, OutputLinks(NewUsbLink([] { return std::vector<std::string>{}; }), NewLanLink()));
  runner.Start();
  std::vector<std::shared_ptr<Record>> records;
  for (int i = 0; i < 10; ++i) {
    records.push_back(std::make_shared<Record>());
    runner.SetOutputs(outputsRecordingTo(records.back()));
    ASSERT_TRUE(sentTo(*records.back())) << i;
  }
  runner.Stop();
  for (const auto& record : records) {
    EXPECT_TRUE(record->stopped);
    EXPECT_FALSE(record->sentWhileStopped);
  }
  EXPECT_EQ(runner.Outputs().size(), 1u);
}

}  // namespace
