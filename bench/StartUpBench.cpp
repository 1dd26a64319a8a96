// Starts the desktop program on the demo show and times it until its main window has been
// painted once (--quit-after-first-paint), offscreen. The simulator answers on a pseudo-terminal
// named by LUMETRA_SERIAL_PORTS, so the program finds a USB module and never searches the LAN;
// the benchmark checks that the module answers before it starts the program at all.
// Everything the program writes goes to a private folder.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "output/LuUsb.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

extern char** environ;

namespace {

// The variables the program reads, each pointing into the private folder; the rest are kept.
std::vector<std::string> programEnvironment(const TempDir& dir, const std::string& port) {
  std::vector<std::string> variables = {
      "QT_QPA_PLATFORM=offscreen",
      "LUMETRA_SERIAL_PORTS=" + port,
      "XDG_CONFIG_HOME=" + (dir / "config").string(),
      "XDG_RUNTIME_DIR=" + (dir / "runtime").string(),
      "TMPDIR=" + (dir / "tmp").string(),
      "HOME=" + (dir / "home").string(),
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    const std::string name = variable.substr(0, variable.find('='));
    const bool replaced = name == "QT_QPA_PLATFORM" || name == "LUMETRA_SERIAL_PORTS" || name == "XDG_CONFIG_HOME" ||
                          name == "XDG_RUNTIME_DIR" || name == "TMPDIR" || name == "HOME";
    if (!replaced) variables.push_back(variable);
  }
  return variables;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// The program's exit status, or -1 when it could not be started or did not exit normally.
int runProgram(std::vector<std::string> environment) {
  std::vector<std::string> arguments = {LUMETRA_PROGRAM, "--quit-after-first-paint", LUMETRA_DEMO_ARCHIVE};
  pid_t pid = -1;
  if (posix_spawn(&pid, arguments[0].c_str(), nullptr, nullptr, pointers(arguments).data(),
                  pointers(environment).data()) != 0)
    return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void StartUpToFirstPaint(benchmark::State& state) {
  const TempDir dir;
  for (const char* folder : {"config", "runtime", "tmp", "home"}) std::filesystem::create_directories(dir / folder);
  std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);
  const SimProcess sim(dir / "dmx-usb", {"--channels", "1024"});
  if (!LuUsb([&sim] { return std::vector<std::string>{sim.path()}; }).Discover()) {
    state.SkipWithError("the simulator did not answer, so the program would search the LAN");
    return;
  }
  const std::vector<std::string> environment = programEnvironment(dir, sim.path());
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = runProgram(environment);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (status != 0) {
      state.SkipWithError("the program did not end with status 0");
      return;
    }
  }
}

BENCHMARK(StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
