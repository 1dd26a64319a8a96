#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "app/OutputTick.h"
#include "output/LuUsb.h"
#include "output/ModuleOutput.h"
#include "output/OutputLinks.h"
#include "playback/engine/DmxSpace.h"
#include "support/PlaybackSamples.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

using namespace std::chrono_literals;

// The port list keeps its length when a module is unplugged and plugged in again under the same
// name, so only the reset after 102 failures lets the recovery thread look at the port again. Each
// step waits for the recovery thread, so every failure gets its search as the module's period
// would allow.
TEST(TickRecoveryTest, AModuleBackOnTheSamePortIsFoundAfterThePortCountReset) {
  TempDir dir;
  const auto link = dir / "ttyDMX";
  auto sim = std::make_unique<SimProcess>(link, std::vector<std::string>{"--identity", "First"});
  auto usb = std::make_shared<LuUsb>([&] { return std::vector<std::string>{link.string()}; },
                                     UsbWaits{40ms, 10ms, 10ms});
  OutputLinks links(usb, NewLanLink());
  ASSERT_EQ(links.SearchSerial(), ModuleLink::Usb);
  LuDmxSpace space;
  const auto output = links.MakeModuleOutput();
  OutputTick tick(space, {output.get()});
  auto now = OutputTick::Clock::now();
  const auto step = [&] {
    tick.Tick(now += 50ms);
    output->WaitIdle();
  };

  step();
  ASSERT_EQ(output->FailureCount(), 0);
  ASSERT_TRUE(sim->stop());
  step();
  step();
  ASSERT_EQ(output->FailureCount(), 2);
  sim = std::make_unique<SimProcess>(link, std::vector<std::string>{"--identity", "Second"});

  std::int32_t most = 0;
  for (int i = 0; i < 150 && output->FailureCount() != 0; ++i) {
    step();
    most = std::max(most, output->FailureCount());
  }
  // The reset comes on failure 102; the next tick reconnects and the one after sends.
  EXPECT_EQ(most, 103);
  EXPECT_EQ(output->FailureCount(), 0);
  EXPECT_EQ(usb->CurrentModule().identity, "Second");
}

// Each level change of the module's beat reaches the frame computation once, at the next tick:
// a slot stepping on every beat moves one scene per beat the link reported.
TEST(TickRecoveryTest, EveryBeatOfTheModuleStepsAMusicSlotOnce) {
  TempDir dir;
  const auto link = dir / "ttyDMX";
  SimProcess sim(link, {"--beat-every", "150"});
  auto usb = std::make_shared<LuUsb>([&] { return std::vector<std::string>{link.string()}; },
                                     UsbWaits{40ms, 10ms, 10ms});
  OutputLinks links(usb, NewLanLink());
  ASSERT_EQ(links.SearchSerial(), ModuleLink::Usb);
  LuDmxSpace space;
  space.lock()->liveCue.PutSequence(0, std::make_shared<LuSequence>(circlingHead()), 1);
  int beats = 0;
  UsbPort port = links.MakeUsbPort();
  port.SendFrame = [send = port.SendFrame, &beats](bool& beat) {
    const bool sent = send(beat);
    beats += beat ? 1 : 0;
    return sent;
  };
  ModuleOutput output(port, links.MakeLanPort());
  OutputTick tick(space, {&output});
  tick.SetMusic(true);
  int steps = 0;
  std::int32_t step = 0;
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(50ms);
    tick.Tick(OutputTick::Clock::now());
    const std::int32_t now = space.lock()->liveCue.engines[0].step;
    steps += now != step ? 1 : 0;
    step = now;
  }
  // The last tick computes the beats reported so far; a beat its own send reports belongs to
  // a tick that does not come.
  const int reported = beats;
  tick.Tick(OutputTick::Clock::now() + 50ms);
  steps += space.lock()->liveCue.engines[0].step != step ? 1 : 0;
  EXPECT_GE(reported, 8);
  EXPECT_EQ(steps, reported);
}

}  // namespace
