/*
 * Each test starts a simulator with 1024 channels and identity Stage. It then runs the module
 * subcommand with the simulator's path as a usb module, and judges exit status, stderr, stdout or
 * the bytes read back into the temp dir.
 */
#include <gtest/gtest.h>

#include "ModuleImages.h"
#include "common/FileBytes.h"
#include "support/CliRun.h"
#include "support/Eventually.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

// The module window's operations run by lumetra-cli against the simulator on a pseudo-terminal.
class ModuleProgrammingTest : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> options = {}) {
    // The fixed options follow the caller's, so every test gets 1024 channels and identity Stage.
    options.insert(options.end(), {"--channels", "1024", "--identity", "Stage"});
    sim = std::make_unique<SimProcess>(dir / "ttyDMX", options);
  }

  CliRun Module(std::vector<std::string> args) {
    // The module prefix goes in front, so the caller's arguments follow the subcommand.
    args.insert(args.begin(), {"module", "--module", "usb:" + sim->path()});
    return runCli(dir, args);
  }

  std::string Path(const char* name) const { return (dir / name).string(); }

  TempDir dir;
  std::unique_ptr<SimProcess> sim;
};

TEST_F(ModuleProgrammingTest, ACompiledShowIsReadBackByteForByte) {
  Start();
  // The same cues and panel compiled to a file give the bytes the programmed module must return.
  const CliRun compiled = runCli(dir, {"compile", LUMETRA_DEMO_PROJECT, "--cue", "1", "--cue", "3", "--panel",
                                       "--identity", "Stage", "--out", Path("show.sav")});
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  const CliRun programmed = Module({"program", LUMETRA_DEMO_PROJECT, "--cue", "1", "--cue", "3", "--panel"});
  ASSERT_EQ(programmed.status, 0) << programmed.err;
  EXPECT_NE(programmed.err.find("100%"), std::string::npos) << "a progress bar on stderr";
  const CliRun read = Module({"read", Path("back.sav")});
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(readFileBytes(dir / "back.sav"), readFileBytes(dir / "show.sav"));
}

TEST_F(ModuleProgrammingTest, AFileIsProgrammedAndAFirmwareSentAfterBothQuestions) {
  Start();
  // Nine blocks with version 22, the same software version the simulator reports.
  const Bytes show = patternImage(9, 22);
  ASSERT_EQ(Module({"program-file", writeImage(dir / "a.sav", show).string()}).status, 0);
  ASSERT_EQ(Module({"read", Path("b.sav")}).status, 0);
  EXPECT_EQ(readFileBytes(dir / "b.sav"), show);

  const auto firmware = writeImage(dir / "fw.upd", patternImage(5, 21)).string();
  const CliRun declined = Module({"upgrade", firmware});
  // Without --yes the question is answered no and the command fails with status 1.
  EXPECT_EQ(declined.status, 1);
  EXPECT_NE(declined.err.find("will be deleted. Do you want to continue? no"), std::string::npos) << declined.err;
  ASSERT_EQ(Module({"read", Path("c.sav")}).status, 0);
  EXPECT_EQ(readFileBytes(dir / "c.sav"), show) << "a declined upgrade sends nothing";

  const CliRun upgraded = Module({"upgrade", firmware, "--yes"});
  EXPECT_EQ(upgraded.status, 0) << upgraded.err;
  EXPECT_NE(upgraded.err.find("incompatible software version. Do you want to continue? yes"), std::string::npos);
  EXPECT_EQ(upgraded.out, "Sending module updates completed !!! Please restart the module.\n");
}

TEST_F(ModuleProgrammingTest, TheIdentityIsWrittenAndReadBack) {
  Start();
  ASSERT_EQ(Module({"identity", "Sala główna"}).status, 0);
  const CliRun info = Module({"info"});
  EXPECT_EQ(info.status, 0);
  EXPECT_EQ(info.out, "serial number: 2026121500220001\nversion: 1024 DMX\nidentity: Sala główna\nsoftware version: 22\n");
}

TEST_F(ModuleProgrammingTest, OlderModulesAreRefused) {
  const struct {
    std::vector<std::string> options;
    std::string error;
  } cases[] = {
      {{"--serial-number", "2026121500210001"},
       "lumetra-cli: The DMX module has an incompatible software version. Module update is required.\n"},
      {{"--version-text", "1024 v1"}, "lumetra-cli: Old version of the module DMX\n"},
  };
  // Each case needs a fresh simulator with its own options.
  for (const auto& c : cases) {
    Start(c.options);
    const CliRun run = Module({"program", LUMETRA_DEMO_PROJECT, "--cue", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.error);
    // The old simulator is gone before the next Start creates one on the same link path.
    sim.reset();
  }
}

TEST_F(ModuleProgrammingTest, AModuleThatStopsAnsweringEndsTheTransferWithAnError) {
  Start({"--silent-after", "30", "--silent-for", "1500"});
  // The simulator's silence options make it stop answering partway through this 40-block transfer.
  const CliRun run = Module({"program-file", writeImage(dir / "a.sav", patternImage(40, 22)).string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("lumetra-cli: Error reading DMX module\n"), std::string::npos) << run.err;
  // After the silence the same simulator must answer info again within 5 seconds.
  EXPECT_TRUE(eventually([&] { return Module({"info"}).status == 0; }, std::chrono::seconds(5)))
      << "the module answers again";
}

}  // namespace
