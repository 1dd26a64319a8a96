/*
 * A single-producer, single-consumer ring of 16 frames. pushed_ and popped_ only grow, their
 * difference is how many frames are queued, and each slot index is a count modulo kCapacity.
 * signal_ is bumped on every push and interrupt so Wait can sleep on it.
 */
#include "output/FrameQueue.h"

bool FrameQueue::Push(const DmxImage::Values& frame) {
  const std::uint64_t pushed = pushed_.load(std::memory_order_relaxed);
  // Full when the producer is exactly kCapacity ahead, e.g. pushed 21 and popped 5.
  if (pushed - popped_.load(std::memory_order_acquire) == kCapacity) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  slots_[pushed % kCapacity] = frame;
  // Release publishes the slot copy before Pop can see the new count.
  pushed_.store(pushed + 1, std::memory_order_release);
  signal_.fetch_add(1, std::memory_order_release);
  signal_.notify_one();
  return true;
}

bool FrameQueue::Pop(DmxImage::Values& out) {
  const std::uint64_t popped = popped_.load(std::memory_order_relaxed);
  if (popped == pushed_.load(std::memory_order_acquire)) return false;
  out = slots_[popped % kCapacity];
  // Only now may the producer reuse the slot.
  popped_.store(popped + 1, std::memory_order_release);
  return true;
}

// Consumer only: jumping popped_ to pushed_ empties the ring without touching any slot.
void FrameQueue::Clear() { popped_.store(pushed_.load(std::memory_order_acquire), std::memory_order_release); }

void FrameQueue::Wait() {
  // Taken before looking, so a push between the look and the wait still ends the wait.
  const std::uint32_t seen = signal_.load(std::memory_order_acquire);
  if (HasFrame() || interrupted_.load(std::memory_order_acquire)) return;
  signal_.wait(seen, std::memory_order_acquire);
}

void FrameQueue::Interrupt() {
  interrupted_.store(true, std::memory_order_release);
  signal_.fetch_add(1, std::memory_order_release);
  signal_.notify_all();
}

bool FrameQueue::HasFrame() const {
  return popped_.load(std::memory_order_relaxed) != pushed_.load(std::memory_order_acquire);
}
