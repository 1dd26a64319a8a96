/*
 * Wraps a timer in a TimerLoan: lend swaps in a step at its interval, and giveBack restores
 * outputTick at kOutputPeriodMs; both closures hold the timer by reference, so it must outlive the
 * loan.
 */
#include "module/TimerLoan.h"

TimerLoan LoanOf(TMMTimer& timer, TMMTimer::Handler outputTick) {
  return {
      [&timer](std::int32_t interval, TMMTimer::Handler step) {
        timer.SetInterval(interval);
        timer.SetOnMMTimer(std::move(step));
      },
      [&timer, tick = std::move(outputTick)] {
        timer.SetInterval(kOutputPeriodMs);
        timer.SetOnMMTimer(tick);
      },
  };
}
