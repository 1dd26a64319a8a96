/*
 * Drives the module operations of lumetra-cli against a simulated module that runs in the module's
 * own namespace and is reached across the test LAN. SetUp isolates the process, builds the LAN,
 * and starts the simulator through the LAN's launcher. TearDown stops the simulator before the
 * namespace is removed. The single test checks info, program and read-back against a local
 * compile, raw image programming, upgrade, and a non-ASCII identity.
 */
#include <gtest/gtest.h>

#include "ModuleImages.h"
#include "ModuleLan.h"
#include "common/FileBytes.h"
#include "support/CliRun.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

// The module window's operations run by lumetra-cli over the module's web service, with the
// module found by the LAN search across a namespace of its own.
class ModuleProgrammingLanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // Skips, with the reason, when the system forbids a new network namespace.
    if (!IsolateNetwork(why)) GTEST_SKIP() << why;
    // The LAN must exist first, because the simulator is started through its Launcher prefix.
    lan = std::make_unique<ModuleLan>();
    // The web service listens on the module's address, port 80.
    const std::string http = std::string(ModuleLan::kModuleAddress) + ":80";
    sim = std::make_unique<SimProcess>(
        dir / "ttyDMX",
        std::vector<std::string>{"--udp", ModuleLan::kModuleAddress, "--http", http, "--identity", "Terrace",
                                 "--serial-number", "2026121500220042", "--channels", "1024"},
        lan->Launcher());
  }

  void TearDown() override {
    // The simulator ends before its namespace is deleted.
    sim.reset();
    lan.reset();
  }

  CliRun Module(std::vector<std::string> args) {
    args.insert(args.begin(), {"module", "--module", std::string("lan:") + ModuleLan::kModuleAddress});
    return runCli(dir, args);
  }

  // Declared first, so it is destroyed after sim and lan.
  TempDir dir;
  std::unique_ptr<ModuleLan> lan;
  std::unique_ptr<SimProcess> sim;
};

TEST_F(ModuleProgrammingLanTest, ProgramReadUpgradeAndIdentityOverTheWebService) {
  const CliRun info = Module({"info"});
  ASSERT_EQ(info.status, 0) << info.err;
  // The expected text follows from the simulator's flags: serial number, identity, and 1024
  // channels.
  EXPECT_EQ(info.out, "serial number: 2026121500220042\nversion: 1024 DMX CH\nidentity: Terrace\nsoftware version: 22\n");

  // Compiling the same project and cue locally gives the reference image that the module's
  // read-back must equal byte for byte.
  const CliRun compiled =
      runCli(dir, {"compile", LUMETRA_DEMO_PROJECT, "--cue", "2", "--identity", "Terrace", "--out", (dir / "show.sav").string()});
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  const CliRun programmed = Module({"program", LUMETRA_DEMO_PROJECT, "--cue", "2"});
  ASSERT_EQ(programmed.status, 0) << programmed.err;
  ASSERT_EQ(Module({"read", (dir / "back.sav").string()}).status, 0);
  EXPECT_EQ(readFileBytes(dir / "back.sav"), readFileBytes(dir / "show.sav"));

  const Bytes show = patternImage(12, 22);
  ASSERT_EQ(Module({"program-file", writeImage(dir / "a.sav", show).string()}).status, 0);
  ASSERT_EQ(Module({"read", (dir / "b.sav").string()}).status, 0);
  EXPECT_EQ(readFileBytes(dir / "b.sav"), show);

  // --yes answers the confirmation, so the command runs without input.
  const CliRun upgraded = Module({"upgrade", writeImage(dir / "fw.upd", patternImage(3, 21)).string(), "--yes"});
  EXPECT_EQ(upgraded.status, 0) << upgraded.err;
  EXPECT_EQ(upgraded.out, "Sending module updates completed !!! Please restart the module.\n");

  // A non-ASCII identity must survive the round trip through the web service.
  ASSERT_EQ(Module({"identity", "Sala główna"}).status, 0);
  EXPECT_NE(Module({"info"}).out.find("identity: Sala główna\n"), std::string::npos);
}

}  // namespace
