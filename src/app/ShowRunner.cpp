/*
 * Ties the module output, the standard outputs and the output tick to one multimedia timer. The
 * constructor takes the module output from links_ and hands the tick both it and outputs_, so
 * those members must already exist when tick_ is built. Start points the timer at OnTimer every
 * kOutputPeriodMs; Loan lets a caller take the timer over and give it back. Stop disables the
 * timer before it waits for the module, closes the USB port and stops the outputs, and the
 * destructor runs it.
 */
#include "app/ShowRunner.h"

#include <utility>

#include "output/LuUsb.h"
#include "output/OutputPeriod.h"

ShowRunner::ShowRunner(LuDmxSpace& space, OutputLinks links)
    : links_(std::move(links)), module_(links_.MakeModuleOutput()), tick_(space, {module_.get(), &outputs_}) {}

ShowRunner::~ShowRunner() { Stop(); }

void ShowRunner::LinksFound() {
  module_->LinkFound();
  // A copy of the LAN carrier's name, kept only while the link is LAN; State reads this copy.
  lanName_ = links_.Link() == ModuleLink::Lan ? links_.Carrier().name : std::string();
}

void ShowRunner::Start(TickStats* stats) {
  stats_ = stats;
  timer_.SetInterval(kOutputPeriodMs);
  timer_.SetOnMMTimer([this] { OnTimer(); });
  timer_.SetEnabled(true);
}

void ShowRunner::OnTimer() {
  // Stats are recorded after the tick, so each record marks the end of one tick.
  tick_.MMTimerMMTimer();
  if (stats_) stats_->Record();
}

// The timer no longer calls the tick once it is disabled, so the port is the caller's to close.
void ShowRunner::Stop() {
  timer_.SetEnabled(false);
  // With the timer disabled first, no new tick can begin while WaitIdle waits.
  module_->WaitIdle();
  links_.Usb().ClosePort();
  outputs_.Stop();
}

void ShowRunner::SetOutputs(StandardOutputs::Outputs outputs) {
  // BetweenCalls keeps the swap from landing inside a tick; the lambda writes the old outputs back
  // into the parameter, which then stop here, outside the timer.
  timer_.BetweenCalls([&] { outputs = outputs_.Swap(std::move(outputs)); });
  for (const auto& output : outputs) output->Stop();
}

LinkState ShowRunner::State() const {
  return {links_.Link(), module_->UsbConnected(), module_->UsbPortName(), lanName_};
}

TimerLoan ShowRunner::Loan() {
  return {
      [this](std::int32_t interval, TimerLoan::Step step) {
        // The callback is cleared before WaitIdle so no tick starts while the step is being put in
        // place.
        timer_.SetOnMMTimer(nullptr);
        module_->WaitIdle();
        timer_.SetInterval(interval);
        timer_.SetOnMMTimer(std::move(step));
      },
      [this] {
        // Giving the timer back restores the output period and OnTimer.
        timer_.SetInterval(kOutputPeriodMs);
        timer_.SetOnMMTimer([this] { OnTimer(); });
      },
  };
}
