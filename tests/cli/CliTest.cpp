#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "library/FileBytes.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

CliRun runCli(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), LUMETRA_CLI);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string outPath = (dir / "stdout").string();
  const std::string errPath = (dir / "stderr").string();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  CliRun run;
  int status = 0;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = slurp(outPath);
  run.err = slurp(errPath);
  return run;
}

bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST(CliTest, DumpThenPackReproducesTheFile) {
  TempDir dir;
  const Bytes original = sampleLibrary().toBytes();
  writeBytes(dir / "library.qv7", original);
  const CliRun dump = runCli(dir, {"dump", (dir / "library.qv7").string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  std::ofstream(dir / "library.json") << dump.out;
  const CliRun pack = runCli(dir, {"pack", (dir / "library.json").string(), "--out", (dir / "again.qv7").string()});
  ASSERT_EQ(pack.status, 0) << pack.err;
  EXPECT_EQ(readFileBytes(dir / "again.qv7"), original);
}

TEST(CliTest, KindOptionReadsTaglessFiles) {
  TempDir dir;
  writeBytes(dir / "old.qv7", GoldenBytes().i32(0).i32(0).bytes());
  const CliRun unnamed = runCli(dir, {"dump", (dir / "old.qv7").string()});
  EXPECT_EQ(unnamed.status, 1);
  EXPECT_TRUE(oneLine(unnamed.err)) << unnamed.err;
  const CliRun named = runCli(dir, {"dump", (dir / "old.qv7").string(), "--kind", "library"});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_NE(named.out.find("\"hasHeader\": false"), std::string::npos) << named.out;
}

TEST(CliTest, FailuresExitOneWithOneLineAndUsageErrorsExitTwo) {
  TempDir dir;
  std::ofstream(dir / "bad.json") << R"({"kind":"club","fixtures":[{"start":true}]})";
  std::ofstream(dir / "broken.json") << "{";
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"dump", (dir / "missing.qv7").string()}, 1},
      {{"dump", dir.path().string()}, 1},
      {{"pack", (dir / "missing.json").string(), "--out", (dir / "x").string()}, 1},
      {{"pack", (dir / "bad.json").string(), "--out", (dir / "x").string()}, 1},
      {{"pack", (dir / "broken.json").string(), "--out", (dir / "x").string()}, 1},
      {{"pack", (dir / "bad.json").string()}, 2},
      {{"dump", "x", "--kind", "poster"}, 2},
      {{"frobnicate"}, 2},
      {{}, 2},
  };
  for (const auto& c : cases) {
    const CliRun run = runCli(dir, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(oneLine(run.err)) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

}  // namespace
