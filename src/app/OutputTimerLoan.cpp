/*
 * The first function installs a borrower's interval and step; the second restores the output
 * period and the tick. Both hold the timer by reference.
 */
#include "app/OutputTimerLoan.h"

#include <utility>

#include "output/OutputPeriod.h"

TimerLoan LoanOf(TMMTimer& timer, TMMTimer::Handler outputTick) {
  return {
      [&timer](std::int32_t interval, TimerLoan::Step step) {
        timer.SetInterval(interval);
        timer.SetOnMMTimer(std::move(step));
      },
      [&timer, tick = std::move(outputTick)] {
        timer.SetInterval(kOutputPeriodMs);
        timer.SetOnMMTimer(tick);
      },
  };
}
