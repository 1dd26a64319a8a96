/*
 * Runs a pseudo-terminal serial module through OutputLinks and OutputTick. It checks that blackout
 * replaces only the listed channels with their stored values while other channels pass through,
 * and that lit frames carry the manual values.
 */
#include <gtest/gtest.h>

#include "app/OutputTick.h"
#include "output/LuUsb.h"
#include "output/ModuleOutput.h"
#include "output/OutputLinks.h"
#include "playback/engine/DmxSpace.h"
#include "support/PtyModule.h"

namespace {

using namespace std::chrono_literals;

// Shortened waits keep the search and the requests quick against the pseudo-terminal.
constexpr UsbWaits kFastWaits{30ms, 5ms, 5ms};

TEST(UsbLinksTest, TheSerialModuleGetsTheFrameWithTheBlackoutSnapshot) {
  PtyModule module;
  OutputLinks links(std::make_shared<LuUsb>([&] { return std::vector<std::string>{module.path()}; }, kFastWaits),
                    NewLanLink());
  ASSERT_EQ(links.Search(), ModuleLink::Usb);
  std::vector<BlacOutPair> pairs = {{5, 200}};
  LuDmxSpace space;
  const auto output = links.MakeModuleOutput();
  OutputTick tick(space, {output.get()});
  tick.SetBlackoutPairs(pairs);
  pairs.front().value = 1;  // the tick keeps its own copy
  {
    auto state = space.lock();
    state->SetManual(5, 7);
    state->SetManual(6, 9);
  }
  auto now = OutputTick::Clock::now();
  // Sets the blackout mode, ticks once, waits until the module has received one more request, and
  // returns the newest request.
  const auto lastRequest = [&](bool blackout) {
    tick.SetBlackout(blackout);
    const int before = module.received();
    tick.Tick(now += 50ms);
    EXPECT_TRUE(module.awaitReceived(before + 1));
    return module.requests().back();
  };
  const auto dark = lastRequest(true);
  // Channel 5 takes the blackout value 200 instead of its manual 7, while channel 6 keeps its 9.
  EXPECT_EQ(dark[usb::kDataOffset + 5], 200);
  EXPECT_EQ(dark[usb::kDataOffset + 6], 9);
  const auto lit = lastRequest(false);
  EXPECT_EQ(lit[usb::kDataOffset + 5], 7);
  EXPECT_EQ(output->FailureCount(), 0);
}

}  // namespace
