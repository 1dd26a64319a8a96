/*
 * Works out the beat from the whole milliseconds since construction, counted in periods.
 */
#include "BeatClock.h"

namespace {

std::chrono::milliseconds since(BeatClock::Clock::time_point start, BeatClock::Clock::time_point now) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(now - start);
}

}  // namespace

// Odd-numbered periods are high. With a 500 ms period, 1200 ms elapsed is period 2, so the level
// is low.
bool BeatClock::Level(Clock::time_point now) const { return Enabled() && (since(start_, now) / period_) % 2 == 1; }

std::chrono::milliseconds BeatClock::UntilFlip(Clock::time_point now) const {
  // With a 500 ms period and 1200 ms elapsed, 1200 % 500 = 200, so the next flip is 300 ms away.
  return period_ - since(start_, now) % period_;
}
