/*
 * Exercises FrameQueue as a bounded first-in, first-out store of frames. Pushes beyond kCapacity
 * are refused and counted by Dropped, and Clear empties the queue so it can take frames again.
 * Wait blocks until another thread pushes a frame or calls Interrupt. After an Interrupt, Wait no
 * longer blocks even when nothing is queued.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "output/FrameQueue.h"

namespace {

using namespace std::chrono_literals;

// Marks the first and last channels, so a frame copied only in part would fail the comparison.
DmxImage::Values Numbered(int n) {
  DmxImage::Values frame{};
  frame[0] = static_cast<std::uint8_t>(n);
  frame[1023] = static_cast<std::uint8_t>(n + 1);
  return frame;
}

TEST(FrameQueueTest, KeepsOrderAcrossTheEndOfTheRingAndDropsWhatDoesNotFit) {
  FrameQueue queue;
  DmxImage::Values out{};
  // Ten frames go in and out first, so the fill that follows starts on a queue that has already
  // been used, not a fresh one.
  for (int n = 0; n < 10; ++n) ASSERT_TRUE(queue.Push(Numbered(n)));
  for (int n = 0; n < 10; ++n) {
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out, Numbered(n));
  }
  // With kCapacity + 3 pushes, the first kCapacity succeed and the last three return false, so
  // Dropped counts exactly three.
  constexpr int kOver = 3;
  for (int n = 0; n < static_cast<int>(FrameQueue::kCapacity) + kOver; ++n)
    EXPECT_EQ(queue.Push(Numbered(100 + n)), n < static_cast<int>(FrameQueue::kCapacity)) << n;
  EXPECT_EQ(queue.Dropped(), static_cast<std::uint64_t>(kOver));
  for (int n = 0; n < static_cast<int>(FrameQueue::kCapacity); ++n) {
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out, Numbered(100 + n)) << "the queued frames stay as they were, the dropped ones overwrite none";
  }
  EXPECT_FALSE(queue.Pop(out));
}

TEST(FrameQueueTest, ClearForgetsWhatIsQueuedAndFreesTheRing) {
  FrameQueue queue;
  for (std::size_t n = 0; n < FrameQueue::kCapacity; ++n) ASSERT_TRUE(queue.Push(Numbered(1)));
  queue.Clear();
  DmxImage::Values out{};
  EXPECT_FALSE(queue.Pop(out));
  ASSERT_TRUE(queue.Push(Numbered(7)));
  ASSERT_TRUE(queue.Pop(out));
  EXPECT_EQ(out, Numbered(7));
}

TEST(FrameQueueTest, WaitEndsWithAPushFromTheProducerOrWithAnInterrupt) {
  FrameQueue queue;
  std::thread producer([&] {
    std::this_thread::sleep_for(20ms);
    queue.Push(Numbered(5));
  });
  queue.Wait();
  DmxImage::Values out{};
  EXPECT_TRUE(queue.Pop(out));
  producer.join();

  // The interrupt arrives with the queue empty; Wait still returns, and the later Wait at 340
  // returns at once.
  std::thread stopper([&] {
    std::this_thread::sleep_for(20ms);
    queue.Interrupt();
  });
  queue.Wait();
  stopper.join();
  queue.Wait();
  EXPECT_FALSE(queue.Pop(out)) << "an interrupted queue no longer waits, with nothing queued";
}

}  // namespace
