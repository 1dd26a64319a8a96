#pragma once

#include <cstdint>
#include <functional>

// The output timer lent to the module transfer: while an operation runs its steps replace the
// output tick; giving it back restores the tick at the output period.
struct TimerLoan {
  using Step = std::function<void()>;

  std::function<void(std::int32_t interval, Step step)> lend;
  std::function<void()> giveBack;
};
