#pragma once

#include <cstdint>
#include <functional>

#include "app/MMTimer.h"

// The output timer lent to the module transfer: while an operation runs its steps replace the
// output tick; giving it back restores the tick at the output period.
struct TimerLoan {
  std::function<void(std::int32_t interval, TMMTimer::Handler step)> lend;
  std::function<void()> giveBack;
};

inline constexpr std::int32_t kOutputPeriodMs = 50;

TimerLoan LoanOf(TMMTimer& timer, TMMTimer::Handler outputTick);
