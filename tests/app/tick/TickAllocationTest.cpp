// The tick path must not allocate once running. This binary replaces the global allocator to
// count every allocation.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>

#include "FakePorts.h"
#include "app/MMTimer.h"
#include "app/OutputTick.h"
#include "app/TickStats.h"

namespace {

std::atomic<std::size_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using std::chrono::milliseconds;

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

TEST(TickAllocationTest, TheTimerDrivenTickAllocatesNothingOnceRunning) {
  LuDmxSpace space;
  playSequence(space);
  FakeUsb usb;
  usb.sendResults = {false, false, true};
  FakeLan lan;
  lan.beat = true;
  OutputTick tick(space, usb.port(), lan.port());
  tick.SetMusic(true);
  TickStats stats(milliseconds(30), 1000);
  std::atomic<int> ticks{0};

  TMMTimer timer;
  timer.SetInterval(30);
  timer.SetOnMMTimer([&] {
    stats.Record();
    tick.MMTimerMMTimer();
    ++ticks;
  });
  const auto waitTicks = [&](int n) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ticks < n && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(milliseconds(5));
    return ticks >= n;
  };
  timer.SetEnabled(true);
  ASSERT_TRUE(waitTicks(3));
  const std::size_t before = allocations.load();
  ASSERT_GT(before, 0u) << "the counting allocator is not in use";
  ASSERT_TRUE(waitTicks(20));
  const std::size_t after = allocations.load();
  timer.SetEnabled(false);

  EXPECT_EQ(after, before);
  EXPECT_GE(usb.loads, 10);
}

}  // namespace
