#include "cli/Play.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <thread>

#include "app/MMTimer.h"
#include "app/OutputTick.h"
#include "app/StopSignals.h"
#include "app/TickStats.h"
#include "cli/CueRender.h"
#include "cli/ProjectFolder.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/IntensityMap.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kTickInterval = 50ms;
// Ticks recorded for --stats when the run has no end: one hour.
constexpr std::size_t kUnboundedTicks = 72'000;

std::size_t ticksIn(const std::optional<double>& seconds) {
  if (!seconds) return kUnboundedTicks;
  return static_cast<std::size_t>(std::ceil(*seconds * 1000.0 / static_cast<double>(kTickInterval.count()))) + 1;
}

void waitForEnd(const std::optional<double>& seconds) {
  const auto start = std::chrono::steady_clock::now();
  const auto done = [&] {
    return seconds && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= *seconds;
  };
  while (!StopRequested() && !done()) std::this_thread::sleep_for(10ms);
}

double milliseconds(std::chrono::microseconds value) { return static_cast<double>(value.count()) / 1000.0; }

void printStats(const TickStats::Report& report, bool realTime, std::ostream& out) {
  out << std::fixed << std::setprecision(3) << "tick deviation p50 " << milliseconds(report.p50) << " ms, p99 "
      << milliseconds(report.p99) << " ms, max " << milliseconds(report.max) << " ms over " << report.periods
      << " periods; tick thread CPU " << std::setprecision(1) << report.cpuPercent << " %"
      << (realTime ? "; real-time" : "; not real-time") << '\n';
}

// Runs the output tick until the time is up or a stop signal arrives.
void runShow(LuDmxSpace& space, OutputLinks& links, std::vector<BlacOutPair> blackout, const PlayArgs& args,
             std::ostream& out) {
  OutputTick tick(space, links.MakeUsbPort(std::move(blackout)), links.MakeLanPort());
  TickStats stats(kTickInterval, ticksIn(args.seconds));
  TMMTimer timer;
  timer.SetInterval(static_cast<std::int32_t>(kTickInterval.count()));
  timer.SetOnMMTimer([&tick, &stats, record = args.stats] {
    tick.MMTimerMMTimer();
    if (record) stats.Record();
  });
  timer.SetEnabled(true);
  waitForEnd(args.seconds);
  timer.SetEnabled(false);
  links.Finish();
  if (args.stats) printStats(stats.Summary(), timer.RealTime(), out);
}

}  // namespace

std::string play(const PlayArgs& args, std::ostream& out) {
  Project project = loadProject(args.project);
  LuDmxSpace space;
  space.lock()->intensity = intensityChannelMap(project.club);
  if (args.cue && !recallStoredCue(space, project.store, *args.cue)) return "no cue " + std::to_string(*args.cue);

  CatchStopSignals();
  OutputLinks links = linksFor(args.module);
  if (searchModule(links, args.module) == ModuleLink::None) return noModuleFound(args.module);
  out << "playing on " << moduleLine(links.Carrier()) << '\n' << std::flush;
  runShow(space, links, project.club.blackout, args, out);
  return {};
}
