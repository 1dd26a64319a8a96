/*
 * Plays a project on DMX outputs from the command line. play loads the project, and playProject
 * prepares the DMX space (intensity map, optional recalled cue), finds the module unless only
 * outputs were given, and attaches the outputs and blackout pairs. runShow then ticks until the
 * time is up or a stop signal arrives. Output problems are printed while waiting and once more
 * after the runner finishes.
 */
#include "cli/Play.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <thread>

#include "app/OutputSettings.h"
#include "app/Settings.h"
#include "app/ShowRunner.h"
#include "app/StopSignals.h"
#include "app/TickStats.h"
#include "cli/CueRender.h"
#include "cli/LoadProject.h"
#include "output/OutputPeriod.h"
#include "playback/engine/IntensityMap.h"

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kTickInterval{kOutputPeriodMs};
// Ticks recorded for --stats when the run has no end: one hour.
constexpr std::size_t kUnboundedTicks = 72'000;

std::size_t ticksIn(const std::optional<double>& seconds) {
  if (!seconds) return kUnboundedTicks;
  return static_cast<std::size_t>(std::ceil(*seconds * 1000.0 / static_cast<double>(kTickInterval.count()))) + 1;
}

void reportProblems(ShowRunner& runner, std::ostream& problems) {
  for (const UserMessage& problem : runner.TakeOutputProblems())
    problems << "lumetra-cli: " << problem.sourceText() << '\n' << std::flush;
}

void waitForEnd(ShowRunner& runner, const std::optional<double>& seconds, std::ostream& problems) {
  const auto start = std::chrono::steady_clock::now();
  const auto done = [&] {
    // Without seconds there is no time limit, so only a stop signal ends the run.
    return seconds && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= *seconds;
  };
  while (!StopRequested() && !done()) {
    reportProblems(runner, problems);
    // Polls every 10 ms, so stop requests and output problems are noticed promptly.
    std::this_thread::sleep_for(10ms);
  }
}

double milliseconds(std::chrono::microseconds value) { return static_cast<double>(value.count()) / 1000.0; }

void printStats(const TickStats::Report& report, bool realTime, std::ostream& out) {
  out << std::fixed << std::setprecision(3) << "tick deviation p50 " << milliseconds(report.p50) << " ms, p99 "
      << milliseconds(report.p99) << " ms, max " << milliseconds(report.max) << " ms over " << report.periods
      << " periods; tick thread CPU " << std::setprecision(1) << report.cpuPercent << " %"
      << (realTime ? "; real-time" : "; not real-time") << '\n';
}

// Runs the output tick until the time is up or a stop signal arrives.
void runShow(ShowRunner& runner, const PlayArgs& args, std::ostream& out, std::ostream& problems) {
  TickStats stats(kTickInterval, ticksIn(args.seconds));
  // Ticks are recorded only with --stats, into a TickStats sized beforehand by ticksIn.
  runner.Start(args.stats ? &stats : nullptr);
  waitForEnd(runner, args.seconds, problems);
  runner.Stop();
  runner.Finish();
  // A final report after Finish catches problems raised while stopping.
  reportProblems(runner, problems);
  if (args.stats) printStats(stats.Summary(), runner.RealTime(), out);
}

// The module carries the show unless only outputs were asked for.
Status findModule(ShowRunner& runner, const PlayArgs& args, std::ostream& out) {
  // The search is skipped only when outputs are given without --module; LinksFound is called
  // either way.
  if (args.module || args.outputs.empty()) {
    if (searchModule(runner.Links(), args.module) == ModuleLink::None)
      return Failure(noModuleFound(runner.Links(), args.module));
    out << "playing on " << moduleLine(runner.Links().Carrier()) << '\n';
  }
  runner.LinksFound();
  return {};
}

Status playProject(ProjectData& project, const PlayArgs& args, std::ostream& out, std::ostream& problems) {
  LuDmxSpace space;
  space.lock()->intensity = intensityChannelMap(project.club);
  // An unknown cue fails before signals are caught or any link is built.
  if (args.cue && !recallStoredCue(space, project.store, *args.cue)) return Failure("no cue " + std::to_string(*args.cue));

  CatchStopSignals();
  ShowRunner runner(space, linksFor(args.module));
  if (auto found = findModule(runner, args, out); !found) return found;
  // The outputs' environment comes from the user's settings, unlike the project read.
  runner.SetOutputs(MakeOutputs(args.outputs, EnvironmentFor(Settings::ForUser(), args.outputs)));
  for (const OutputTarget& output : args.outputs) out << "playing on " << OutputTargetText(output) << '\n';
  out << std::flush;
  runner.SetBlackoutPairs(project.club.blackout);
  runShow(runner, args, out, problems);
  return {};
}

}  // namespace

Status play(const PlayArgs& args, std::ostream& out, std::ostream& problems) {
  return loadProject(args.project).and_then(
      [&](ProjectData&& project) { return playProject(project, args, out, problems); });
}
