// The show runner under the load a live evening puts on it: the output tick on its timer sends
// a heavy cue to the module over USB (the simulator on a pseudo-terminal) and keeps a LAN module
// on loopback polled, while a second thread asks what the windows ask (the link's state, the LAN
// module lists, the control panel's update, the live bars) in a loop and a third reloads a
// project of 2,000 sequences again and again with every zone locked, so the live cue plays on.
// Prints the tick's period deviation and the longest hold of the DMX space's lock by the reload.
// Goals: p99 below 1 ms, max below 5 ms, longest hold below 1 ms.
// Usage: show_runner_bench [seconds]   (default 30)
#include <dlfcn.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

#include "app/LiveControls.h"
#include "app/ProjectModel.h"
#include "app/ShowRunner.h"
#include "app/TickStats.h"
#include "app/Vars.h"
#include "live/Panel.h"
#include "output/ArtNetDef.h"
#include "output/LuUsb.h"
#include "output/OutputPeriod.h"
#include "support/SampleData.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSequences = 2000;
constexpr int kCues = 100;

// The lock holds of one thread on one mutex, timed without allocating.
struct HoldWatch {
  std::atomic<pthread_mutex_t*> mutex{nullptr};
  std::atomic<std::int64_t> longestNs{0};
  std::atomic<int> holds{0};
};
HoldWatch watch;
// Set on the reloading thread while it reloads.
thread_local bool reloading = false;
thread_local Clock::time_point lockedAt;
// The next mutex this thread locks is noted here.
thread_local pthread_mutex_t** noteNextLock = nullptr;

bool watched(pthread_mutex_t* mutex) { return reloading && mutex == watch.mutex.load(std::memory_order_relaxed); }

}  // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) {
  static const auto real = reinterpret_cast<int (*)(pthread_mutex_t*)>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
  const int result = real(mutex);
  if (noteNextLock != nullptr) *std::exchange(noteNextLock, nullptr) = mutex;
  if (watched(mutex)) lockedAt = Clock::now();
  return result;
}

extern "C" int pthread_mutex_unlock(pthread_mutex_t* mutex) {
  static const auto real = reinterpret_cast<int (*)(pthread_mutex_t*)>(dlsym(RTLD_NEXT, "pthread_mutex_unlock"));
  if (watched(mutex)) {
    const std::int64_t held = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - lockedAt).count();
    std::int64_t longest = watch.longestNs.load();
    while (held > longest && !watch.longestNs.compare_exchange_weak(longest, held)) {
    }
    ++watch.holds;
  }
  return real(mutex);
}

namespace {

// Fading scenes over both universes in every slot: a heavier frame than most shows.
std::shared_ptr<LuSequence> fadingEverything() {
  auto sequence = std::make_shared<LuSequence>();
  sequence->fade = true;
  for (const int value : {0, 255, 64}) {
    LuScene scene;
    scene.time = 7;
    for (std::int32_t channel = 0; channel < 1024; ++channel)
      scene.SetStatus(channel, {.value = static_cast<std::uint8_t>(value + channel)});
    sequence->scenes.push_back(scene);
  }
  return sequence;
}

// 2,000 sequences of eight scenes on 24 channels each, and cues playing them.
void writeProject(const LuLibrary& library) {
  LuSeque store;
  for (int s = 0; s < kSequences; ++s) {
    LuSequence sequence;
    sequence.name = "Sequence " + std::to_string(s);
    for (int step = 0; step < 8; ++step) {
      LuScene scene;
      scene.time = 10;
      for (std::int32_t channel = 0; channel < 24; ++channel)
        scene.SetStatus(s % 40 * 24 + channel, {.value = static_cast<std::uint8_t>(step * 30 + channel)});
      sequence.AddScene(scene);
    }
    store.AddSequence(sequence);
  }
  for (int c = 0; c < kCues; ++c) {
    LuCue cue;
    cue.name = "Cue " + std::to_string(c);
    for (std::size_t slot = 0; slot < kCueSlots; ++slot)
      cue.PutSequence(slot, store.sequences[static_cast<std::size_t>(c) * kCueSlots % kSequences + slot], 0);
    store.AddCue(cue);
  }
  const bool written = library.save(GetVar("lib_file_name")) && sampleClub(library).save(GetVar("club_file_name")) &&
                       store.SaveSequences(GetVar("seq_file_name")) && store.SaveCues(GetVar("cue_file_name"));
  if (!written) std::fprintf(stderr, "cannot write the project\n");
}

void playLocked(LuDmxSpace& space, const std::shared_ptr<LuSequence>& sequence) {
  auto state = space.lock();
  for (std::size_t slot = 0; slot < kCueSlots; ++slot) {
    state->liveCue.PutSequence(slot, sequence, 0);
    state->zoneLocks[slot] = true;
  }
}

// What the main window and the control panel ask every few milliseconds.
void askAsTheWindowsDo(ShowRunner& runner, AArtNet& lan, LuPanel& panel, LuDmxSpace& space,
                       const std::atomic<bool>& stop, std::atomic<long>& rounds) {
  while (!stop.load()) {
    const LinkState state = runner.State();
    const auto modules = lan.Modules();
    const auto adapters = lan.Adapters();
    const PanelView view = panel.Update();
    const LiveBars bars = ReadLiveBars(space);
    if (state.usbPort.empty() && modules.empty() && adapters.empty() && view.cuePageLetter == 0 && bars.cueSpeed > 1000)
      std::abort();
    ++rounds;
  }
}

double ms(std::chrono::microseconds value) { return static_cast<double>(value.count()) / 1000.0; }

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 30;
  const TempDir dir;
  std::filesystem::create_directories(dir / "app");
  const LuLibrary library = sampleLibrary();
  if (!library.save(dir / "app" / "library.qv7") || !LuGenList().SaveGenerators(dir / "app" / "generators.qv7"))
    return 1;
  SetVars(BuildPathTable({dir / "app", dir.path(), dir.path(), 7}));
  ProjectModel model{Settings(dir / "LUMETRA.ini")};
  if (!model.PrepareProjectFolder()) return 1;
  writeProject(library);
  model.ReloadProject();

  const SimProcess sim(dir / "ttyDMX", {"--channels", "1024"});
  auto usb = std::make_shared<LuUsb>([&sim] { return std::vector<std::string>{sim.path()}; });
  // The LAN module is a socket nobody reads: polled, never answering; discovery has no adapter.
  const ArtNetSocket sink("127.0.0.1", 0);
  auto lan = std::make_shared<AArtNet>(ArtNetOptions{
      .bindAddress = "127.0.0.1", .port = 0, .remotePort = sink.LocalPort(), .adapters = [] { return LanAdapters{}; }});
  ShowRunner runner(model.space, OutputLinks(usb, lan));
  if (runner.Links().SearchSerial() != ModuleLink::Usb) {
    std::fprintf(stderr, "the simulator did not answer\n");
    return 1;
  }
  runner.LinksFound();
  runner.SetBlackoutPairs(model.club.blackout);
  std::vector<std::uint8_t> reply(239, 0);
  reply[10] = 127;
  reply[13] = 1;
  lan->OnDatagram(reply, 0x7F000001);
  lan->SelectModule(0);

  const auto heavy = fadingEverything();
  playLocked(model.space, heavy);
  const std::chrono::milliseconds period(kOutputPeriodMs);
  TickStats stats(period, static_cast<std::size_t>(seconds) * 1000 / kOutputPeriodMs + 64);
  runner.Start(&stats);

  std::atomic<bool> stop{false};
  std::atomic<long> rounds{0};
  LuSeque panelStore;
  ZoneNames zoneNames;
  LuPanel panel(panelStore, model.space, zoneNames);
  std::thread windows([&] { askAsTheWindowsDo(runner, *lan, panel, model.space, stop, rounds); });
  int reloads = 0;
  std::thread reloader([&] {
    pthread_mutex_t* spaceMutex = nullptr;
    noteNextLock = &spaceMutex;
    model.space.lock();
    watch.mutex = spaceMutex;
    while (!stop.load()) {
      playLocked(model.space, heavy);
      reloading = true;
      model.ReloadProject();
      reloading = false;
      ++reloads;
    }
  });
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  stop = true;
  windows.join();
  reloader.join();
  runner.Stop();

  const TickStats::Report report = stats.Summary();
  const double longestHold = static_cast<double>(watch.longestNs.load()) / 1e6;
  std::printf("%d s: %zu tick periods, %d reloads of %d sequences, %ld window rounds, real-time %s\n", seconds,
              report.periods, reloads, kSequences, rounds.load(), runner.RealTime() ? "yes" : "no");
  std::printf("tick deviation p50 %.3f ms  p99 %.3f ms  max %.3f ms  (goals: p99 < 1 ms, max < 5 ms)\n",
              ms(report.p50), ms(report.p99), ms(report.max));
  std::printf("longest space-lock hold by the reload %.3f ms over %d holds  (goal: < 1 ms)\n", longestHold,
              watch.holds.load());
  std::printf("tick thread CPU %.1f %%\n", report.cpuPercent);
  const bool met = ms(report.p99) < 1.0 && ms(report.max) < 5.0 && longestHold < 1.0;
  std::printf("%s\n", met ? "goals met" : "GOALS MISSED");
  return met ? 0 : 1;
}
