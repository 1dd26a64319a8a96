#pragma once

#include <chrono>
#include <optional>
#include <random>

struct FaultSettings {
  int dropPercent = 0;
  int corruptPercent = 0;
  std::optional<int> silentAfter;
  std::chrono::milliseconds silentFor{0};
};

// Decides how each request is answered when the module is told to misbehave.
class AnswerFaults {
 public:
  enum class Fate { Answer, Drop, Corrupt };
  using Clock = std::chrono::steady_clock;

  explicit AnswerFaults(FaultSettings settings) : settings_(settings) {}

  Fate Next(Clock::time_point now);

 private:
  bool silent(Clock::time_point now);
  bool chance(int percent);

  FaultSettings settings_;
  int requests_ = 0;
  std::optional<Clock::time_point> silentSince_;
  std::mt19937 random_{6454};  // fixed, so a run can be repeated
};
