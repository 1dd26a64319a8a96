#pragma once

#include "app/MMTimer.h"
#include "module/TimerLoan.h"

// Lends the output timer: the steps replace the tick until it is given back.
TimerLoan LoanOf(TMMTimer& timer, TMMTimer::Handler outputTick);
