#include "AnswerFaults.h"

AnswerFaults::Fate AnswerFaults::Next(Clock::time_point now) {
  if (silent(now)) return Fate::Drop;
  ++requests_;
  if (chance(settings_.dropPercent)) return Fate::Drop;
  if (chance(settings_.corruptPercent)) return Fate::Corrupt;
  return Fate::Answer;
}

// A timed silence ends for good, so the module comes back like one plugged in again.
bool AnswerFaults::silent(Clock::time_point now) {
  if (!settings_.silentAfter || requests_ < *settings_.silentAfter) return false;
  if (!silentSince_) silentSince_ = now;
  if (settings_.silentFor.count() > 0 && now - *silentSince_ >= settings_.silentFor) {
    settings_.silentAfter.reset();
    return false;
  }
  return true;
}

bool AnswerFaults::chance(int percent) {
  if (percent <= 0) return false;
  return std::uniform_int_distribution<int>(0, 99)(random_) < percent;
}
