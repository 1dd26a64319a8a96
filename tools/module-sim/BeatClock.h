#pragma once

#include <chrono>
#include <cstdint>

// The music input: the level flips every period; a zero period never beats.
class BeatClock {
 public:
  using Clock = std::chrono::steady_clock;

  explicit BeatClock(std::chrono::milliseconds period) : period_(period), start_(Clock::now()) {}

  bool Enabled() const { return period_.count() > 0; }
  bool Level(Clock::time_point now) const;
  std::chrono::milliseconds UntilFlip(Clock::time_point now) const;
  // The answer byte: 1 means off, anything else on.
  std::uint8_t Byte(Clock::time_point now) const { return Level(now) ? 0 : 1; }

 private:
  std::chrono::milliseconds period_;
  Clock::time_point start_;
};
