// The tick path allocates nothing once running and takes no lock but the DMX space's, which it
// never has to wait for: checked on the timer thread with the real serial link over a
// pseudo-terminal, through an unplugged module and its rediscovery, with the real LAN link on
// loopback, and with the standard outputs, one of them failing on every tick. This binary replaces the global allocator and pthread_mutex_lock to watch the
// tick thread, so it stays a binary of its own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/MMTimer.h"
#include "app/OutputTick.h"
#include "output/ArtNetDef.h"
#include "output/ArtNetOutput.h"
#include "output/LuUsb.h"
#include "output/ModuleOutput.h"
#include "output/OlaOutput.h"
#include "output/OutputLinks.h"
#include "output/SacnOutput.h"
#include "output/StandardOutputs.h"
#include "output/lan/LanFixture.h"
#include "support/Eventually.h"
#include "support/PtyModule.h"
#include "support/TestFiles.h"

namespace {

// Set on the timer thread for the length of each tick once the test watches.
thread_local bool onTick = false;
std::atomic<bool> watching{false};
std::atomic<std::size_t> tickAllocations{0};
std::atomic<std::size_t> tickLockWaits{0};
// The mutexes the ticks locked, kept without allocating.
constexpr std::size_t kMaxMutexes = 16;
std::array<std::atomic<pthread_mutex_t*>, kMaxMutexes> tickMutexes{};
// The next mutex this thread locks is noted here.
thread_local pthread_mutex_t** noteNextLock = nullptr;

void noteMutex(pthread_mutex_t* mutex) {
  for (auto& slot : tickMutexes) {
    pthread_mutex_t* empty = nullptr;
    if (slot.load() == mutex || slot.compare_exchange_strong(empty, mutex)) return;
  }
}

bool counted() { return onTick && watching.load(std::memory_order_relaxed); }

}  // namespace

void* operator new(std::size_t size) {
  if (counted()) tickAllocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// A lock the tick cannot take at once is a wait.
extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) {
  using Lock = int (*)(pthread_mutex_t*);
  static const auto realLock = reinterpret_cast<Lock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
  static const auto realTryLock = reinterpret_cast<Lock>(dlsym(RTLD_NEXT, "pthread_mutex_trylock"));
  if (noteNextLock != nullptr) *std::exchange(noteNextLock, nullptr) = mutex;
  if (!counted()) return realLock(mutex);
  noteMutex(mutex);
  if (realTryLock(mutex) == 0) return 0;
  tickLockWaits.fetch_add(1);
  return realLock(mutex);
}

namespace {

using namespace std::chrono_literals;

constexpr UsbWaits kFastWaits{30ms, 5ms, 5ms};

// A playing music sequence with a fade, so the engine's whole frame path runs.
void playSequence(LuDmxSpace& space) {
  auto sequence = std::make_shared<LuSequence>();
  sequence->fade = true;
  for (const int value : {0, 200}) {
    LuScene scene;
    scene.time = 4;
    for (std::int32_t channel = 0; channel < 64; ++channel)
      scene.SetStatus(channel, {.value = static_cast<std::uint8_t>(value)});
    sequence->scenes.push_back(scene);
  }
  space.lock()->liveCue.PutSequence(0, sequence, 1);
}

// The serial module behind a fixed name, as a module that is unplugged and plugged in again
// comes back under the name it had. Listing one more port makes the link look again at once.
class SerialModule {
 public:
  SerialModule() { Plug(); }

  void Unplug() { module_.reset(); }
  void Plug() {
    module_ = std::make_unique<PtyModule>(1024, "Tick");
    std::filesystem::remove(link_);
    std::filesystem::create_symlink(module_->path(), link_);
  }
  std::vector<std::string> Ports() const {
    std::vector<std::string> ports{link_.string()};
    if (extraPort_) ports.push_back((dir_ / "gone").string());
    return ports;
  }
  void ListOneMorePort() { extraPort_ = true; }
  int Received() const { return module_ ? module_->received() : 0; }

 private:
  TempDir dir_;
  std::filesystem::path link_ = dir_ / "ttyDMX";
  std::unique_ptr<PtyModule> module_;
  std::atomic<bool> extraPort_{false};
};

// Art-Net and sACN to loopback, sACN multicast with no route (it fails on every tick) and OLA with
// no daemon (its thread retries).
StandardOutputs standardOutputs() {
  StandardOutputs outputs;
  StandardOutputs::Outputs made;
  made.push_back(std::make_unique<ArtNetOutput>(*ParseOutputTarget("artnet:127.0.0.1@0,1"), LanAdapters{}));
  made.push_back(std::make_unique<SacnOutput>(*ParseOutputTarget("sacn:127.0.0.1@1,2"), SacnCid{}));
  made.push_back(std::make_unique<SacnOutput>(*ParseOutputTarget("sacn@3,4"), SacnCid{}));
  made.push_back(std::make_unique<OlaOutput>(*ParseOutputTarget("ola@1,2"), 1));
  outputs.Swap(std::move(made));
  return outputs;
}

TEST(TickAllocationTest, TheTickNeitherAllocatesNorWaitsOnALockThroughFailureRecoveryAndLanOutput) {
  SerialModule serial;
  auto usb = std::make_shared<LuUsb>([&serial] { return serial.Ports(); }, kFastWaits);
  // Packets go to a socket nobody reads; discovery has no adapter, so nothing is broadcast.
  const ArtNetSocket sink("127.0.0.1", 0);
  auto lan = std::make_shared<AArtNet>(
      ArtNetOptions{.bindAddress = "127.0.0.1", .port = 0, .remotePort = sink.LocalPort(), .adapters = [] {
                      return LanAdapters{};
                    }});
  OutputLinks links(usb, lan);
  ASSERT_EQ(links.SearchSerial(), ModuleLink::Usb);
  const auto output = links.MakeModuleOutput();

  LuDmxSpace space;
  playSequence(space);
  pthread_mutex_t* spaceMutex = nullptr;
  noteNextLock = &spaceMutex;
  space.lock();
  ASSERT_NE(spaceMutex, nullptr);

  StandardOutputs standard = standardOutputs();
  OutputTick tick(space, {output.get(), &standard});
  tick.SetMusic(true);
  std::atomic<int> ticks{0};
  TMMTimer timer;
  timer.SetInterval(30);
  timer.SetOnMMTimer([&] {
    onTick = true;
    tick.MMTimerMMTimer();
    onTick = false;
    ++ticks;
  });
  const auto ticksPass = [&](int n) {
    const int until = ticks + n;
    return eventually([&] { return ticks >= until; }, 20s);
  };
  timer.SetEnabled(true);
  ASSERT_TRUE(ticksPass(3));
  watching = true;

  // The serial module carries the show.
  const int before = serial.Received();
  ASSERT_TRUE(ticksPass(5));
  EXPECT_GT(serial.Received(), before);

  // Unplugged: the sends fail and the recovery thread looks for the module; plugged in again, it
  // is found and the show goes on.
  serial.Unplug();
  ASSERT_TRUE(eventually([&] { return !output->UsbConnected(); }, 5s));
  ASSERT_TRUE(ticksPass(3));
  serial.Plug();
  serial.ListOneMorePort();
  ASSERT_TRUE(eventually([&] { return output->UsbConnected() && serial.Received() > 2; }, 10s));

  // A LAN module takes over: polls and both universes go out on the socket.
  lan->OnDatagram(NodeReply({127, 0, 0, 1}, "Loop"), kLoopback);
  ASSERT_TRUE(lan->SelectModule(0));
  ASSERT_TRUE(ticksPass(2 * AArtNet::kPollEvery));
  EXPECT_TRUE(lan->LanOutputActive());

  watching = false;
  timer.SetEnabled(false);
  EXPECT_EQ(standard.TakeProblems().size(), 2u) << "the multicast and the OLA output failed";
  EXPECT_EQ(tickAllocations.load(), 0u);
  EXPECT_EQ(tickLockWaits.load(), 0u);
  std::vector<pthread_mutex_t*> locked;
  for (const auto& slot : tickMutexes)
    if (slot.load() != nullptr) locked.push_back(slot.load());
  EXPECT_EQ(locked, std::vector<pthread_mutex_t*>{spaceMutex}) << "the tick locks the DMX space and nothing else";
}

}  // namespace
