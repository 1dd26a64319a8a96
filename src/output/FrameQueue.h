#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "output/DmxImage.h"

// Frames from the tick to one sending thread: a fixed ring of one producer and one consumer that
// neither locks nor allocates, so the tick never waits on the sender. A full ring drops the frame.
class FrameQueue {
 public:
  static constexpr std::size_t kCapacity = 16;

  // Producer: queues a copy and wakes the consumer; false, counting the frame dropped, when full.
  bool Push(const DmxImage::Values& frame);
  // Consumer: takes the oldest frame into out; false when none is queued.
  bool Pop(DmxImage::Values& out);
  // Consumer: forgets every queued frame.
  void Clear();
  // Consumer: returns once a frame is queued or Interrupt was called.
  void Wait();
  // Any thread: ends the consumer's Wait, the current one and every later one.
  void Interrupt();

  std::uint64_t Dropped() const { return dropped_.load(std::memory_order_relaxed); }

 private:
  bool HasFrame() const;

  std::array<DmxImage::Values, kCapacity> slots_{};
  // Frames pushed and popped so far; only their owner writes each.
  std::atomic<std::uint64_t> pushed_{0};
  std::atomic<std::uint64_t> popped_{0};
  // Counts wake-ups; 32 bits, so waiting on it is a plain futex.
  std::atomic<std::uint32_t> signal_{0};
  std::atomic<bool> interrupted_{false};
  std::atomic<std::uint64_t> dropped_{0};
};
