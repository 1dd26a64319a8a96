// The outputs send from the tick, which allocates nothing once running. This binary replaces the
// global allocator to count, so it stays a binary of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "PrivateNetwork.h"
#include "TestFrames.h"
#include "output/ArtNetOutput.h"
#include "output/SacnOutput.h"

namespace {

using namespace std::chrono_literals;

TEST(SendAllocationTest, ArtNetAndSacnSendsAllocateNothingAfterTheFirst) {
  std::string why;
  if (!EnterPrivateNetwork(why)) GTEST_SKIP() << why;
  SacnOutput::Clock::time_point now{};
  const SacnOutput::Now clock = [&now] { return now; };
  const SacnCid cid = NewSacnCid();
  std::vector<std::unique_ptr<NetworkOutput>> outputs;
  outputs.push_back(std::make_unique<ArtNetOutput>(*ParseOutputTarget("artnet:127.0.0.1@0,1"), LanAdapters{}));
  outputs.push_back(
      std::make_unique<ArtNetOutput>(*ParseOutputTarget("artnet@2,-"), LanAdapters{{"127.0.0.1", "127.255.255.255"}}));
  outputs.push_back(std::make_unique<ArtNetOutput>(*ParseOutputTarget("artnet:10.255.255.1"), LanAdapters{}));
  outputs.push_back(std::make_unique<SacnOutput>(*ParseOutputTarget("sacn:127.0.0.1@1,2"), cid, clock));
  outputs.push_back(std::make_unique<SacnOutput>(*ParseOutputTarget("sacn@3,1000"), cid, clock));
  DmxImage::Values frame = NumberedFrame(0);
  for (const auto& output : outputs) output->Send(frame);

  const std::size_t before = allocationCount();
  // 600 ticks of 50 ms span 30 s of clock, so sACN discovery falls due several times.
  for (int tick = 0; tick < 600; ++tick) {
    now += 50ms;
    // One channel changes each tick, so no two successive frames are equal.
    frame[static_cast<std::size_t>(tick) % frame.size()] = static_cast<std::uint8_t>(tick);
    for (const auto& output : outputs) {
      output->Send(frame);
      // Each output is stopped right after its own send at tick 300 and resumed after its send at
      // tick 310.
      if (tick == 300) output->Stop();
      if (tick == 310) output->Resume();
    }
  }
  EXPECT_EQ(allocationCount() - before, 0u) << "30 s of ticks, discovery, a failing destination, stop and resume";
  EXPECT_NE(outputs[2]->Problem(), 0) << "the failing path ran";
}

}  // namespace
