// Runs the real output tick on the real timer at 50 ms with a playing cue and prints how far the
// periods stray from the interval and how much CPU the timer thread uses.
// Usage: tick_bench [seconds]   (default 60)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/MMTimer.h"
#include "app/OutputTick.h"
#include "app/TickStats.h"
#include "playback/engine/DmxSpace.h"

namespace {

constexpr std::int32_t kInterval = 50;

// Fading scenes over both universes in every slot: a heavier frame than most shows.
void playFadingCue(LuDmxSpace& space) {
  auto sequence = std::make_shared<LuSequence>();
  sequence->fade = true;
  for (const int value : {0, 255, 64}) {
    LuScene scene;
    scene.time = 7;
    for (std::int32_t channel = 0; channel < 1024; ++channel)
      scene.SetStatus(channel, {.value = static_cast<std::uint8_t>(value + channel)});
    sequence->scenes.push_back(scene);
  }
  auto guard = space.lock();
  for (std::size_t slot = 0; slot < kCueSlots; ++slot) guard->liveCue.PutSequence(slot, sequence, 0);
}

int seconds(int argc, char** argv) {
  const int value = argc > 1 ? std::atoi(argv[1]) : 60;
  return value > 0 ? value : 60;
}

}  // namespace

int main(int argc, char** argv) {
  const int runSeconds = seconds(argc, argv);
  LuDmxSpace space;
  playFadingCue(space);
  OutputTick tick(space, {}, {});
  TickStats stats(std::chrono::milliseconds(kInterval), static_cast<std::size_t>(runSeconds) * 1000 / kInterval + 16);

  TMMTimer timer;
  timer.SetInterval(kInterval);
  timer.SetOnMMTimer([&] {
    stats.Record();
    tick.MMTimerMMTimer();
  });
  timer.SetEnabled(true);
  std::this_thread::sleep_for(std::chrono::seconds(runSeconds));
  timer.SetEnabled(false);

  const TickStats::Report report = stats.Summary();
  std::printf("interval %d ms, %d s, %zu periods, real-time %s\n", kInterval, runSeconds, report.periods,
              timer.RealTime() ? "yes" : "no");
  std::printf("deviation p50 %.3f ms  p99 %.3f ms  max %.3f ms\n", static_cast<double>(report.p50.count()) / 1000.0,
              static_cast<double>(report.p99.count()) / 1000.0, static_cast<double>(report.max.count()) / 1000.0);
  std::printf("tick thread CPU %.3f %%\n", report.cpuPercent);
  return 0;
}
