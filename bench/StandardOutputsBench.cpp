// The standard outputs under a live evening's load: the output tick sends the demo show's
// busiest cue (the one whose frames change the most channels) over both universes to an Art-Net
// node and an sACN receiver on loopback, while another thread keeps the second core busy.
// Prints the tick's period deviation, what the sends cost per tick and the tick thread's CPU.
// Goals: p99 below 1 ms, max below 5 ms, sends below 20 us per tick, CPU below 1 % of a core.
// Exits 1 when a goal is missed.
// Usage: standard_outputs_bench [seconds]   (default 60)
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "app/OutputTick.h"
#include "app/ShowRunner.h"
#include "app/TickStats.h"
#include "cli/CueRender.h"
#include "cli/LoadProject.h"
#include "output/ArtNetDef.h"
#include "output/ArtNetOutput.h"
#include "output/ArtNetSocket.h"
#include "output/OutputPeriod.h"
#include "output/SacnOutput.h"
#include "playback/engine/ComputeFrame.h"
#include "playback/engine/IntensityMap.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kProbeTicks = 200;
constexpr std::size_t kMaxTicks = 80'000;

// How long each tick spent sending on every output, recorded without allocating.
struct SendCosts {
  std::vector<std::chrono::nanoseconds> perTick = std::vector<std::chrono::nanoseconds>(kMaxTicks);
  std::atomic<std::size_t> count{0};
};

// Times the outputs it wraps; the tick calls it as its standard outputs' only member.
class TimedOutputs final : public NetworkOutput {
 public:
  TimedOutputs(std::vector<std::unique_ptr<NetworkOutput>> outputs, SendCosts& costs)
      : NetworkOutput(*ParseOutputTarget("artnet")), outputs_(std::move(outputs)), costs_(costs) {}

  void Send(const DmxImage::Values& frame) override {
    const auto start = Clock::now();
    for (const auto& output : outputs_) output->Send(frame);
    const std::size_t at = costs_.count.load(std::memory_order_relaxed);
    if (at < costs_.perTick.size()) costs_.perTick[at] = Clock::now() - start;
    costs_.count.store(at + 1, std::memory_order_relaxed);
  }

 private:
  std::vector<std::unique_ptr<NetworkOutput>> outputs_;
  SendCosts& costs_;
};

// Channels that changed from one tick to the next, summed over the probe.
std::size_t changesOf(ProjectData& project, std::int32_t cue) {
  LuDmxSpace space;
  space.lock()->intensity = intensityChannelMap(project.club);
  if (!recallStoredCue(space, project.store, cue)) return 0;
  OutputTick tick(space, {});
  DmxImage::Values previous{};
  std::size_t changes = 0;
  auto now = Clock::now();
  for (std::size_t t = 0; t < kProbeTicks; ++t, now += std::chrono::milliseconds(kOutputPeriodMs)) {
    tick.Tick(now);
    for (std::size_t c = 0; c < previous.size(); ++c) changes += tick.Frame()[c] != previous[c] ? 1 : 0;
    previous = tick.Frame();
  }
  return changes;
}

std::int32_t busiestCue(ProjectData& project) {
  std::int32_t busiest = 0;
  std::size_t most = 0;
  for (const LuCue& cue : project.store.cues) {
    const std::size_t changes = changesOf(project, cue.number);
    if (changes > most) std::tie(busiest, most) = std::pair(cue.number, changes);
  }
  return busiest;
}

std::chrono::nanoseconds percentile(std::vector<std::chrono::nanoseconds> values, double share) {
  if (values.empty()) return {};
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

double us(std::chrono::nanoseconds value) { return static_cast<double>(value.count()) / 1000.0; }
double ms(std::chrono::microseconds value) { return static_cast<double>(value.count()) / 1000.0; }

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 60;
  auto project = loadProject(LUMETRA_DEMO_PROJECT);
  if (!project) {
    std::fprintf(stderr, "cannot load the demo show: %s\n", project.error().sourceText().c_str());
    return 1;
  }
  const std::int32_t cue = busiestCue(*project);
  LuDmxSpace space;
  space.lock()->intensity = intensityChannelMap(project->club);
  recallStoredCue(space, project->store, cue);

  // Receivers that never read: the kernel takes the packets and drops what overflows.
  const ArtNetSocket node("127.0.0.1", kArtNetPort);
  const ArtNetSocket receiver("127.0.0.1", 5568);
  SendCosts costs;
  std::vector<std::unique_ptr<NetworkOutput>> outputs;
  outputs.push_back(std::make_unique<ArtNetOutput>(*ParseOutputTarget("artnet:127.0.0.1@0,1"), LanAdapters{}));
  outputs.push_back(std::make_unique<SacnOutput>(*ParseOutputTarget("sacn:127.0.0.1@1,2"), SacnCid{}));
  // No module: the serial search has no port and the LAN link neither listens nor discovers.
  auto lan = std::make_shared<AArtNet>(
      ArtNetOptions{.bindAddress = "127.0.0.1", .port = 0, .adapters = [] { return LanAdapters{}; }, .listen = false});
  ShowRunner runner(space, OutputLinks(NewUsbLink([] { return std::vector<std::string>{}; }), lan));
  StandardOutputs::Outputs timed;
  timed.push_back(std::make_unique<TimedOutputs>(std::move(outputs), costs));
  runner.SetOutputs(std::move(timed));
  runner.LinksFound();

  std::atomic<bool> stop{false};
  std::thread busy([&stop] {
    volatile std::uint64_t spins = 0;
    while (!stop.load(std::memory_order_relaxed)) spins = spins + 1;
  });
  TickStats stats(std::chrono::milliseconds(kOutputPeriodMs),
                  static_cast<std::size_t>(seconds) * 1000 / kOutputPeriodMs + 64);
  runner.Start(&stats);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  runner.Stop();
  stop = true;
  busy.join();

  const TickStats::Report report = stats.Summary();
  const std::size_t sends = std::min(costs.count.load(), costs.perTick.size());
  const std::vector<std::chrono::nanoseconds> perTick(costs.perTick.begin(),
                                                      costs.perTick.begin() + static_cast<std::ptrdiff_t>(sends));
  std::printf("cue %d over Art-Net and sACN, %zu ticks%s\n", cue, report.periods,
              runner.RealTime() ? ", real-time" : ", not real-time");
  std::printf("tick deviation p50 %.3f ms, p99 %.3f ms, max %.3f ms (goals: p99 < 1 ms, max < 5 ms)\n", ms(report.p50),
              ms(report.p99), ms(report.max));
  std::printf("sends per tick p50 %.1f us, p99 %.1f us, max %.1f us (goal: < 20 us)\n", us(percentile(perTick, 0.5)),
              us(percentile(perTick, 0.99)), us(percentile(perTick, 1.0)));
  std::printf("tick thread CPU %.2f %% of a core (goal: < 1 %%)\n", report.cpuPercent);
  const bool met = report.p99 < std::chrono::milliseconds(1) && report.max < std::chrono::milliseconds(5) &&
                   percentile(perTick, 1.0) < std::chrono::microseconds(20) && report.cpuPercent < 1.0;
  return met ? 0 : 1;
}
