/*
 * Tests LuUsb against PtyModule pseudo-terminal modules, each of which answers in a chosen mode.
 * LuUsb takes its port list from a function, so tests can give fixed lists, missing paths, or
 * lists that change later. The tests cover discovery, choosing among modules, the layout of DMX
 * frames, beat reporting, reconnecting after a module goes away, and detecting ports that the user
 * may not open. Short waits keep the probing of silent ports quick.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "output/LuUsb.h"
#include "support/PermissionsEnforced.h"
#include "support/PtyModule.h"

namespace {

using namespace std::chrono_literals;
using Mode = PtyModule::Mode;

constexpr UsbWaits kFastWaits{30ms, 5ms, 5ms};

LuUsb linkOver(std::vector<std::string> ports) {
  // The lambda holds its own copy of the list, so the link does not depend on the caller's vector.
  return LuUsb([ports] { return ports; }, kFastWaits);
}

// Sends one frame and waits until the module has answered it.
bool sendAndWait(LuUsb& usb, PtyModule& module, bool& beat) {
  // Success needs both SendFrame to report true and the module to handle exactly one more request
  // than before.
  const int before = module.received();
  const bool ok = usb.SendFrame(beat);
  return ok && module.awaitHandled(before + 1);
}

TEST(LuUsbTest, OnlyAWellFormedIdentityAnswerFindsTheModule) {
  struct Case {
    Mode mode;
    bool found;
  };
  // Only the Answer mode finds a module. Silent, short, long or wrong-code answers leave none, and
  // Selected is then -1.
  for (const Case& c : {Case{Mode::Answer, true}, Case{Mode::Silent, false}, Case{Mode::Short, false},
                        Case{Mode::Long, false}, Case{Mode::WrongCode, false}}) {
    PtyModule module;
    module.setMode(c.mode);
    LuUsb usb = linkOver({module.path()});
    EXPECT_EQ(usb.Discover(), c.found) << static_cast<int>(c.mode);
    EXPECT_EQ(usb.ModuleCount(), c.found ? 1 : 0);
    EXPECT_EQ(usb.Selected(), c.found ? 0 : -1);
  }
}

TEST(LuUsbTest, DiscoverySkipsPortsThatDoNotAnswer) {
  PtyModule silent(512, "Silent");
  silent.setMode(Mode::Silent);
  PtyModule second(1024, "Second");
  // The missing path and the silent port are passed over, leaving only "Second".
  LuUsb usb = linkOver({"/nonexistent/ttyUSB0", silent.path(), second.path()});
  ASSERT_TRUE(usb.Discover());
  EXPECT_EQ(usb.ModuleCount(), 1);
  EXPECT_EQ(usb.CurrentModule(), (UsbModule{"Second", second.path(), 1024}));
  EXPECT_EQ(usb.PortName(), second.path());
}

// Only a version text starting with "1" sets the channel count; "512 DMX" leaves it unknown.
TEST(LuUsbTest, TheChooserPicksAmongSeveralModules) {
  PtyModule first(512, "First");
  PtyModule second(1024, "Second");
  LuUsb usb = linkOver({first.path(), second.path()});
  std::vector<UsbModule> offered;
  // The chooser receives every found module in port order and returns the index to use, so 1 picks
  // "Second".
  usb.SetModuleChooser([&offered](const std::vector<UsbModule>& modules) {
    offered = modules;
    return 1;
  });
  ASSERT_TRUE(usb.Discover());
  // "First" has channel count 0, as the comment above explains.
  EXPECT_EQ(offered, (std::vector<UsbModule>{{"First", first.path(), 0}, {"Second", second.path(), 1024}}));
  EXPECT_EQ(usb.Selected(), 1);
  EXPECT_EQ(usb.CurrentModule().identity, "Second");

  // Without a chooser the first module found is used.
  usb.SetModuleChooser(nullptr);
  ASSERT_TRUE(usb.Discover());
  EXPECT_EQ(usb.CurrentModule().identity, "First");
}

// The parameter is the module's channel count.
class LuUsbTest : public ::testing::TestWithParam<int> {};

TEST_P(LuUsbTest, AFrameSendsOneOrTwoUniversesOfTheLoadedValues) {
  const int channels = GetParam();
  PtyModule module(channels);
  LuUsb usb = linkOver({module.path()});
  ASSERT_TRUE(usb.Discover());
  DmxImage::Values values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::uint8_t>(i * 7 + 3);
  usb.LoadFrame(values);
  const int before = module.received();
  bool beat = false;
  ASSERT_TRUE(sendAndWait(usb, module, beat));
  const std::vector<std::uint8_t> frame = module.requests().at(static_cast<std::size_t>(before));
  // A frame is a 16-byte header followed by the channels: 16 + 512 = 528, 16 + 1024 = 1040.
  const std::size_t length = channels == 1024 ? 1040 : 528;
  ASSERT_EQ(frame.size(), length);
  EXPECT_EQ(frame[0], 0xAA);
  EXPECT_EQ(frame[1], 1);
  EXPECT_EQ(frame[15], 0x55);
  // Only as many values as the frame holds are compared, so a 512-channel module gets just the
  // first universe.
  EXPECT_TRUE(std::equal(frame.begin() + 16, frame.end(), values.begin()));
  EXPECT_EQ(module.received(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Universes, LuUsbTest, ::testing::Values(512, 1024));

TEST(LuUsbTest, EachBeatEdgeIsReportedOnceOnTheNextFrame) {
  PtyModule module;
  LuUsb usb = linkOver({module.path()});
  ASSERT_TRUE(usb.Discover());
  struct Step {
    std::uint8_t level;  // what the module answers to this frame
    Mode mode;
    bool beatNext;  // what the next frame reports
  };
  // Each step's beatNext is what the following frame reports. The wrong-code, short and silent
  // answers report no beat.
  const std::vector<Step> steps{{1, Mode::Answer, false}, {0, Mode::Answer, true},  {0, Mode::Answer, false},
                                {7, Mode::Answer, false}, {1, Mode::Answer, true},  {0, Mode::WrongCode, false},
                                {0, Mode::Short, false},  {0, Mode::Silent, false}, {1, Mode::Answer, false},
                                {2, Mode::Answer, true},  {2, Mode::Answer, false}};
  std::vector<bool> seen;
  for (const Step& step : steps) {
    module.setBeat(step.level);
    module.setMode(step.mode);
    // beat starts true each time, so the test checks that SendFrame overwrites it.
    bool beat = true;
    ASSERT_TRUE(sendAndWait(usb, module, beat));
    seen.push_back(beat);
  }
  // The first frame has no earlier answer, so it reports false. After that, each step's beatNext
  // is expected one frame later.
  std::vector<bool> expected{false};
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) expected.push_back(steps[i].beatNext);
  EXPECT_EQ(seen, expected);
}

TEST(LuUsbTest, NoFrameIsSentWhileDisconnected) {
  LuUsb usb = linkOver({});
  bool beat = true;
  EXPECT_FALSE(usb.Discover());
  // With no module, SendFrame fails and also clears beat.
  EXPECT_FALSE(usb.SendFrame(beat));
  EXPECT_FALSE(beat);
}

// A stable path for a module that can be unplugged and plugged in again.
class Socket {
 public:
  // The process id and a counter keep the link names of parallel test processes and of several
  // Socket objects apart.
  Socket()
      : link_(std::filesystem::temp_directory_path() /
              ("lumetra-usb-" + std::to_string(getpid()) + "-" + std::to_string(counter_++))) {}
  // Removes the link when the Socket goes away.
  ~Socket() { std::filesystem::remove(link_); }
  void plug(const PtyModule& module) {
    // create_symlink fails if the path exists, so the old link is removed first.
    std::filesystem::remove(link_);
    std::filesystem::create_symlink(module.path(), link_);
  }
  std::string path() const { return link_.string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path link_;
};

TEST(LuUsbTest, RediscoveryReconnectsToTheSameModuleOnceItAnswersAgain) {
  Socket socket;
  auto module = std::make_unique<PtyModule>(1024, "Stage");
  socket.plug(*module);
  LuUsb usb = linkOver({socket.path()});
  ASSERT_TRUE(usb.Discover());
  bool beat = false;
  ASSERT_TRUE(sendAndWait(usb, *module, beat));

  // Destroying the module closes its pseudo-terminal, so the next frame fails and the link reports
  // disconnected.
  module.reset();
  EXPECT_FALSE(usb.SendFrame(beat));
  EXPECT_FALSE(usb.Connected());
  EXPECT_FALSE(usb.Rediscover()) << "nothing behind the port";

  module = std::make_unique<PtyModule>(1024, "Stage");
  socket.plug(*module);
  // A silent module behind the port is not accepted, even though the path is back.
  module->setMode(Mode::Silent);
  usb.ResetPortCount();
  EXPECT_FALSE(usb.Rediscover());
  module->setMode(Mode::Answer);
  usb.ResetPortCount();
  ASSERT_TRUE(usb.Rediscover());
  // The module is found again with its 1024 channels, so the next frame is 1040 bytes long.
  EXPECT_EQ(usb.CurrentModule(), (UsbModule{"Stage", socket.path(), 1024}));
  const int before = module->received();
  ASSERT_TRUE(sendAndWait(usb, *module, beat));
  EXPECT_EQ(module->requests().at(static_cast<std::size_t>(before)).size(), 1040u);
}

TEST(LuUsbTest, AModulePluggedInLaterIsFoundFromTheLastPortBackwards) {
  PtyModule answering(512, "Late");
  PtyModule silent;
  silent.setMode(Mode::Silent);
  std::vector<std::string> ports;
  // The lambda holds ports by reference, so changing the list later changes what the link sees.
  LuUsb usb([&ports] { return ports; }, kFastWaits);
  ASSERT_FALSE(usb.Discover());
  EXPECT_FALSE(usb.Rediscover());

  ports = {answering.path(), silent.path()};
  // After the ports appear, the first Rediscover tries only the last port, which is silent, so it
  // fails. The next call reaches the answering module.
  EXPECT_FALSE(usb.Rediscover());
  EXPECT_EQ(silent.received(), 1) << "the last port is tried first";
  ASSERT_TRUE(usb.Rediscover());
  // In this state ModuleCount reads 0, while Modules() holds the found module and Selected is 0.
  EXPECT_EQ(usb.ModuleCount(), 0);
  EXPECT_EQ(usb.Selected(), 0);
  EXPECT_EQ(usb.Modules().at(0).identity, "Late");
  EXPECT_EQ(usb.PortName(), answering.path());
  bool beat = false;
  EXPECT_TRUE(sendAndWait(usb, answering, beat));
}

// The list of three ports shrinks to empty after ResetPortCount. Each later Rediscover must just
// return false.
TEST(LuUsbTest, RediscoveryOverAPortListThatShrankAfterAResetIsSafe) {
  PtyModule silent;
  silent.setMode(Mode::Silent);
  std::vector<std::string> ports{silent.path(), silent.path(), silent.path()};
  LuUsb usb([&ports] { return ports; }, kFastWaits);
  EXPECT_FALSE(usb.Rediscover());
  usb.ResetPortCount();
  ports.clear();
  EXPECT_FALSE(usb.Rediscover());
  EXPECT_FALSE(usb.Rediscover());
}

// Only a port that is there and refuses this user counts: a port that opens, even without a
// module behind it, means the permission is not what is missing.
TEST(LuUsbTest, PortsAreDeniedOnlyWhenEveryPortThereRefusesThePermission) {
  PtyModule barred(512, "Barred");
  // With no permissions, the pseudo-terminal cannot be opened while permissions are enforced.
  std::filesystem::permissions(barred.path(), std::filesystem::perms::none);
  PtyModule silent(512, "Silent");
  silent.setMode(Mode::Silent);
  PtyModule open(512, "Open");
  const std::string missing = "/nonexistent/ttyUSB0";
  struct Case {
    const char* name;
    std::vector<std::string> ports;
    bool denied;
    int modules;
  };
  // A missing port does not count either way. A port that opens, silent or answering, clears the
  // denial.
  for (const Case& c : {Case{"barred", {barred.path()}, true, 0},
                        Case{"barred and missing", {missing, barred.path()}, true, 0},
                        Case{"barred and silent", {barred.path(), silent.path()}, false, 0},
                        Case{"barred and a module", {barred.path(), open.path()}, false, 1},
                        Case{"missing", {missing}, false, 0}, Case{"none", {}, false, 0}}) {
    LuUsb usb = linkOver(c.ports);
    {
      // Permission checks apply only inside this scope, around Discover.
      const PermissionsEnforced user;
      usb.Discover();
    }
    EXPECT_EQ(usb.PortsDenied(), c.denied) << c.name;
    EXPECT_EQ(usb.ModuleCount(), c.modules) << c.name;
  }

  LuUsb usb = linkOver({barred.path()});
  const PermissionsEnforced user;
  usb.Discover();
  ASSERT_TRUE(usb.PortsDenied());
  // Giving the owner read and write back lets the next Discover succeed and clears PortsDenied.
  std::filesystem::permissions(barred.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(usb.Discover());
  EXPECT_FALSE(usb.PortsDenied());
}

}  // namespace
