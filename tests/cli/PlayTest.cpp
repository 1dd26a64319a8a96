/*
 * Drives the modules, module info and play commands against a simulated serial DMX module on a
 * pseudo-terminal. PtyModule records every request it receives. A symlink in the test folder
 * stands for the port and is listed in the serial ports environment setting or named directly in a
 * usb: choice. The tests check exit statuses and exact stderr text, and use dmxFrames to show that
 * refused runs send no DMX frame and that a played cue's frames match render's output. Tests that
 * would fall back to a LAN search skip unless the machine has no network adapters.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "SampleFiles.h"
#include "output/ArtNetAdapters.h"
#include "support/CliRun.h"
#include "support/PtyModule.h"
#include "support/TestFiles.h"

namespace {

// Only inside a network namespace without adapters may the LAN search run: it broadcasts.
bool lanIsolated() { return ListAdapters().empty(); }

// LUMETRA_SERIAL_PORTS for the runs made while it lives.
class SerialPortsSetting {
 public:
  // Overwrites any existing value. The destructor unsets the variable rather than restoring an
  // earlier value, so it is absent once the object goes.
  explicit SerialPortsSetting(const std::string& ports) { ::setenv("LUMETRA_SERIAL_PORTS", ports.c_str(), 1); }
  ~SerialPortsSetting() { ::unsetenv("LUMETRA_SERIAL_PORTS"); }
  // Copying is deleted so that exactly one object sets the variable and unsets it.
  SerialPortsSetting(const SerialPortsSetting&) = delete;
  SerialPortsSetting& operator=(const SerialPortsSetting&) = delete;
};

// A project with sampleStore()'s cues and a module on a pseudo-terminal, reached through a link
// the way a serial adapter's stable name is.
class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(writeSampleProject(project()));
    // The link in the test folder is the port name the tests use; it resolves to the
    // pseudo-terminal's path.
    std::filesystem::create_symlink(module.path(), link());
  }

  std::filesystem::path project() const { return dir / "project"; }
  std::string link() const { return (dir / "ttyLumetra").string(); }
  std::string usbChoice() const { return "usb:" + link(); }

  // Keeps only requests whose second byte is the DMX command; requests of one byte or less are
  // skipped. A kept frame's channel data starts at usb::kDataOffset.
  std::vector<std::vector<std::uint8_t>> dmxFrames() const {
    std::vector<std::vector<std::uint8_t>> frames;
    for (auto& request : module.requests())
      if (request.size() > 1 && request[1] == usb::kDmx) frames.push_back(request);
    return frames;
  }

  TempDir dir;
  // A channel count and a name; the modules listing prints them after the port, as in "usb <link>
  // <name> 512".
  PtyModule module{512, "Club A"};
};

TEST_F(PlayTest, ModulesListsTheSerialModule) {
  // The first entry does not exist and is passed over without an error; only the link is listed.
  const SerialPortsSetting ports("/nonexistent/ttyUSB0:" + link());
  const CliRun run = runCli(dir, {"modules"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "usb " + link() + " Club A 512\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(PlayTest, WithoutAModuleNothingIsListedOrPlayed) {
  // With no module on the serial ports, these commands go on to search the LAN.
  if (!lanIsolated()) GTEST_SKIP() << "the LAN search would broadcast; run inside unshare --net";
  const SerialPortsSetting ports("/nonexistent/ttyUSB0");
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"modules"}, "lumetra-cli: no DMX module found\n"},
      {{"play", project().string(), "--seconds", "1"}, "lumetra-cli: no DMX module found\n"},
      {{"play", project().string(), "--module", "lan:127.0.0.9"}, "lumetra-cli: no DMX module at lan:127.0.0.9\n"},
      {{"play", project().string(), "--module", "usb:/nonexistent/ttyUSB0"},
       "lumetra-cli: no DMX module at usb:/nonexistent/ttyUSB0\n"},
  };
  // A missing module is a failure, exit 1, not a usage error, and nothing is printed to stdout.
  for (const auto& c : cases) {
    const CliRun run = runCli(dir, c.args);
    EXPECT_EQ(run.status, 1) << c.args.front();
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_TRUE(dmxFrames().empty());
}

// Ports there that the user may not open mean the user, not the module, is missing: every
// command that looks for the module says so in one line.
TEST_F(PlayTest, PortsTheUserMayNotOpenNameTheDialoutGroup) {
  if (!lanIsolated()) GTEST_SKIP() << "the LAN search would broadcast; run inside unshare --net";
  namespace fs = std::filesystem;
  // The pseudo-terminal becomes owner-only, while the test folder is opened to all, so an
  // unprivileged child can still follow the link and write its stderr file.
  fs::permissions(module.path(), fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(dir.path(), fs::perms::all);
  const SerialPortsSetting ports(link());
  const std::vector<std::vector<std::string>> commands = {
      {"modules"}, {"play", project().string(), "--module", usbChoice()}, {"module", "info"}};
  for (const auto& args : commands) {
    // The child hands back only an exit status; 3 marks a failed privilege drop, which fails the
    // check for 1.
    const int status = runInChild([&] {
      // Root opens any port; as an ordinary user the port's permissions apply.
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
      return runCli(dir, args).status;
    });
    EXPECT_EQ(status, 1) << args.front();
    // The run's stderr is read from the file it leaves in the test folder, since the CliRun stays
    // in the child.
    std::ifstream err(dir / "stderr");
    const std::string text(std::istreambuf_iterator<char>(err), {});
    EXPECT_EQ(text,
              "lumetra-cli: No permission to open the serial ports. Add your user to the dialout group "
              "(sudo usermod -aG dialout $USER) and log in again.\n")
        << args.front();
  }
  EXPECT_TRUE(dmxFrames().empty());
}

TEST_F(PlayTest, WrongUsageAndBadInputAreRefusedBeforeAnyOutput) {
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"play"}, 2},
      {{"play", project().string(), "--module", "serial:/dev/ttyS0"}, 2},
      {{"play", project().string(), "--module", "usb:"}, 2},
      {{"play", project().string(), "--seconds", "0"}, 2},
      {{"play", project().string(), "--seconds", "soon"}, 2},
      {{"play", project().string(), "--cue", "x"}, 2},
      {{"modules", "extra"}, 2},
      {{"play", project().string(), "--cue", "99", "--module", usbChoice()}, 1},
      {{"play", (dir / "missing").string(), "--module", usbChoice()}, 1},
  };
  for (const auto& c : cases) {
    const CliRun run = runCli(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    // rfind from position 0 finds the prefix only at the start.
    EXPECT_EQ(run.err.rfind("lumetra-cli: ", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_TRUE(dmxFrames().empty());
}

// The frames on the wire are the ones render computes for the same cue, one every 50 ms.
TEST_F(PlayTest, PlaySendsTheCuesFramesForItsSeconds) {
  const CliRun run =
      runCli(dir, {"play", project().string(), "--cue", "1", "--seconds", "1", "--module", usbChoice(), "--stats"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[0], "playing on usb " + link() + " Club A 512");
  EXPECT_EQ(lines[1].rfind("tick deviation p50 ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("tick thread CPU"), std::string::npos) << lines[1];

  const auto frames = dmxFrames();
  // One second of 50 ms ticks is 20 frames; 15 to 22 tolerates start-up and timer slack.
  EXPECT_GE(frames.size(), 15u);
  EXPECT_LE(frames.size(), 22u);
  // Renders the same number of ticks, limited to the first 512 channels, which is what the
  // 512-channel module receives.
  const CliRun rendered = runCli(dir, {"render", project().string(), "--cue", "1", "--ticks",
                                       std::to_string(frames.size()), "--channels", "0-511"});
  ASSERT_EQ(rendered.status, 0) << rendered.err;
  const auto expected = linesOf(rendered.out);
  ASSERT_EQ(expected.size(), frames.size());
  for (std::size_t k = 0; k < frames.size(); ++k) {
    std::string line;
    // Rebuilds each frame in render's comma format from the data offset on, so it compares to
    // render's line as a string.
    for (std::size_t ch = 0; ch < 512; ++ch) line += (ch ? "," : "") + std::to_string(frames[k][usb::kDataOffset + ch]);
    EXPECT_EQ(line, expected[k]) << "tick " << k;
  }
}

// Reads the first pid from the children list of parent's main thread in /proc. Only children
// forked by that thread appear there, so the run started from the test's main thread is found, not
// anything from the stopper thread. Returns nullopt if the file cannot be read or holds no pid.
std::optional<pid_t> childOf(pid_t parent) {
  const auto path = "/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children";
  pid_t child = 0;
  if (std::ifstream(path) >> child) return child;
  return std::nullopt;
}

TEST_F(PlayTest, PlayWithoutAnEndStopsOnTheSignal) {
  for (const int signal : {SIGTERM, SIGINT}) {
    const int before = module.received();
    // Signals only once the tick runs, and in any case, so the run cannot hang the suite.
    std::jthread stopper([&] {
      // Waits for five requests beyond the count before the run, giving up after ten waits, so a
      // run that never ticks is still signalled.
      for (int i = 0; i < 10 && !module.awaitReceived(before + 5); ++i) {
      }
      // Looks for the child up to 100 times, 50 ms apart, about five seconds in all.
      for (int i = 0; i < 100; ++i) {
        if (const auto child = childOf(::getpid())) {
          ::kill(*child, signal);
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
    const auto start = std::chrono::steady_clock::now();
    // Without --seconds only the signal ends the run; runCli returns once the process exits, and
    // the stopper is joined when the loop body ends.
    const CliRun run = runCli(dir, {"play", project().string(), "--module", usbChoice()});
    // Stopping on either signal counts as success, exit 0.
    EXPECT_EQ(run.status, 0) << signal << run.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // The requests the stopper waited for arrived before the signal was sent.
    EXPECT_GE(module.received(), before + 5);
  }
}

}  // namespace
