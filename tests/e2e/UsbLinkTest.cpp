/*
 * End-to-end tests of LuUsb discovery and frame output against a simulated serial module running
 * as its own process. Each test starts SimProcess with options that shape its answers, builds
 * LuUsb over a fixed port list and short waits, and calls Discover first. It then drives SendFrame
 * or Rediscover and checks what LuUsb reports or what the simulator recorded. The simulator
 * records each frame it receives as one line of hex, two digits per channel.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "output/LuUsb.h"
#include "support/Eventually.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

using std::chrono::milliseconds;

// Short waits keep discovery over a silent or missing port fast enough for a test.
constexpr UsbWaits kQuickWaits{milliseconds(40), milliseconds(10), milliseconds(10)};

UsbPortLister listing(std::vector<std::string> ports) {
  // The list is captured by value, so each call returns the same ports, whatever happens to the
  // argument.
  return [ports] { return ports; };
}

// The whole file is read again on each call; a file not yet written gives an empty list, which
// eventually treats as not yet.
std::vector<std::string> recordLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Frames go out one tick apart, as the output timer sends them.
int sendFrames(LuUsb& usb, milliseconds span) {
  // Counts the calls whose beat flag came back set; a 5 ms sleep spaces the calls like timer
  // ticks.
  int beats = 0;
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    bool beat = false;
    EXPECT_TRUE(usb.SendFrame(beat));
    beats += beat ? 1 : 0;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return beats;
}

class UsbLinkTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(UsbLinkTest, DiscoveryTakesIdentityAndSizesFramesByTheVersionText) {
  struct Case {
    int channels;
    std::size_t hexDigits;
  };
  // Two hex digits per channel: 512 channels give a 1024-character line and 1024 give 2048.
  for (const Case& c : {Case{512, 1024}, Case{1024, 2048}}) {
    SCOPED_TRACE(c.channels);
    const auto record = dir / ("frames" + std::to_string(c.channels));
    SimProcess sim(dir / "ttyDMX",
                   {"--channels", std::to_string(c.channels), "--identity", "Stage left", "--record", record.string()});
    LuUsb usb(listing({sim.path()}), kQuickWaits);
    ASSERT_TRUE(usb.Discover());
    EXPECT_EQ(usb.Modules(), (std::vector<UsbModule>{{"Stage left", sim.path(), c.channels}}));

    // Values 511 and 512 sit on either side of the 512-channel boundary, so a 512-channel module
    // carries only the first two marked values.
    DmxImage::Values values{};
    values[0] = 0x11;
    values[511] = 0x22;
    values[512] = 0x33;
    values[1023] = 0x44;
    usb.LoadFrame(values);
    bool beat = false;
    ASSERT_TRUE(usb.SendFrame(beat));
    // The simulator writes the record on its own schedule, so the line count is polled rather than
    // read once.
    ASSERT_TRUE(eventually([&] { return recordLines(record).size() == 1; }));

    const std::string line = recordLines(record).front();
    ASSERT_EQ(line.size(), c.hexDigits);
    EXPECT_EQ(line.substr(0, 2), "11");
    EXPECT_EQ(line.substr(511 * 2, 2), "22");
    if (c.channels == 1024) {
      EXPECT_EQ(line.substr(512 * 2, 2), "33");
      EXPECT_EQ(line.substr(1023 * 2, 2), "44");
    }
    EXPECT_TRUE(sim.stop());
  }
}

TEST_F(UsbLinkTest, OneBeatLevelChangeReachesTheCallerOnce) {
  SimProcess sim(dir / "ttyDMX", {"--beat-every", "500"});
  LuUsb usb(listing({sim.path()}), kQuickWaits);
  ASSERT_TRUE(usb.Discover());
  int beats = 0;
  // Beats are summed over short bursts until one arrives, then exactly one must have been seen,
  // and no further beat may follow within the next 250 ms.
  ASSERT_TRUE(eventually([&] { return (beats += sendFrames(usb, milliseconds(5))) > 0; }, milliseconds(1500)));
  EXPECT_EQ(beats, 1);
  EXPECT_EQ(sendFrames(usb, milliseconds(250)), 0);
}

TEST_F(UsbLinkTest, RediscoverReconnectsOnceASilentModuleAnswersAgain) {
  // The simulator stops answering partway through and stays silent for 300 ms, so the first
  // Rediscover fails and a later one must succeed.
  SimProcess sim(dir / "ttyDMX", {"--identity", "Booth", "--silent-after", "2", "--silent-for", "300"});
  LuUsb usb(listing({sim.path()}), kQuickWaits);
  ASSERT_TRUE(usb.Discover());

  usb.ResetPortCount();
  EXPECT_FALSE(usb.Rediscover());
  EXPECT_FALSE(usb.Connected());
  EXPECT_TRUE(eventually([&] {
    usb.ResetPortCount();
    return usb.Rediscover();
  }));
  EXPECT_EQ(usb.CurrentModule().identity, "Booth");
  bool beat = false;
  EXPECT_TRUE(usb.SendFrame(beat));
}

TEST_F(UsbLinkTest, DiscoveryPassesOverAPortThatDoesNotAnswer) {
  SimProcess silent(dir / "ttySilent", {"--silent-after", "0"});
  // The first listed port is either a path with no simulator behind it or a simulator that never
  // answers; in both cases the second port must still be found.
  for (const std::string& first : {(dir / "ttyGone").string(), silent.path()}) {
    SCOPED_TRACE(first);
    const auto record = dir / "frames";
    SimProcess sim(dir / "ttyDMX", {"--identity", "Second", "--record", record.string()});
    LuUsb usb(listing({first, sim.path()}), kQuickWaits);
    ASSERT_TRUE(usb.Discover());
    EXPECT_EQ(usb.Modules(), (std::vector<UsbModule>{{"Second", sim.path(), 512}}));
    bool beat = false;
    EXPECT_TRUE(usb.SendFrame(beat));
    EXPECT_TRUE(eventually([&] { return recordLines(record).size() == 1; }));
    // Removing the record lets the next iteration's count start again from zero.
    std::filesystem::remove(record);
  }
}

TEST_F(UsbLinkTest, NoModuleIsFoundBehindDroppedOrCorruptAnswers) {
  // Each option spoils the simulator's answers, so discovery must fail and leave no module behind.
  for (const char* fault : {"--drop-answers", "--corrupt-answers"}) {
    SCOPED_TRACE(fault);
    SimProcess sim(dir / "ttyDMX", {fault, "100"});
    LuUsb usb(listing({sim.path()}), kQuickWaits);
    EXPECT_FALSE(usb.Discover());
    EXPECT_EQ(usb.ModuleCount(), 0);
  }
}

}  // namespace
