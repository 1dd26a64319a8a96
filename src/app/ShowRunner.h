#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/MMTimer.h"
#include "app/OutputTick.h"
#include "app/TickStats.h"
#include "installation/Club.h"
#include "module/TimerLoan.h"
#include "output/ModuleOutput.h"
#include "output/OutputLinks.h"
#include "output/StandardOutputs.h"
#include "playback/engine/DmxSpace.h"

// What the window's caption shows of the link that carries the output.
struct LinkState {
  ModuleLink link = ModuleLink::None;
  bool usbConnected = false;
  std::string usbPort;
  std::string lanName;

  bool operator==(const LinkState&) const = default;
};

// Runs the show: the module links the start-up search found, the module's output link, the
// standard network outputs, and the output tick on its timer, which gets the club's blackout
// pairs after each load and club edit.
// The desktop program and lumetra-cli run the same object; the window keeps only windows.
class ShowRunner {
 public:
  ShowRunner(LuDmxSpace& space, OutputLinks links);
  ~ShowRunner();
  ShowRunner(const ShowRunner&) = delete;
  ShowRunner& operator=(const ShowRunner&) = delete;

  // The search runs on the caller's thread before Start; LinksFound publishes its outcome.
  OutputLinks& Links() { return links_; }
  void LinksFound();

  // Output every period until Stop, which closes the USB port and stops the standard outputs;
  // stats, when given, record every tick.
  void Start(TickStats* stats = nullptr);
  void Stop();
  bool RealTime() const { return timer_.RealTime(); }
  // Sends the LAN goodbye when a LAN module carried the show; after Stop.
  bool Finish() { return links_.Finish(); }

  // Replaces the standard outputs between two ticks; the replaced ones stop on the caller's
  // thread. Made before Start, the first tick already sends on them.
  void SetOutputs(StandardOutputs::Outputs outputs);
  // The thread that sets the outputs.
  std::vector<OutputTarget> Outputs() const { return outputs_.Targets(); }
  std::vector<UserMessage> TakeOutputProblems() { return outputs_.TakeProblems(); }

  OutputTick& Tick() { return tick_; }
  ModuleOutput& Module() { return *module_; }
  void SetBlackoutPairs(std::vector<BlacOutPair> pairs) { tick_.SetBlackoutPairs(std::move(pairs)); }
  // Any thread; never waits on the tick.
  LinkState State() const;
  // The output timer for the module transfer, lent once the recovery thread has let go of the
  // port; giving it back restores the tick.
  TimerLoan Loan();

 private:
  void OnTimer();

  OutputLinks links_;
  std::unique_ptr<ModuleOutput> module_;
  StandardOutputs outputs_;
  OutputTick tick_;
  std::string lanName_;
  TickStats* stats_ = nullptr;
  // Last member: it stops calling the tick before anything the tick uses goes.
  TMMTimer timer_;
};
