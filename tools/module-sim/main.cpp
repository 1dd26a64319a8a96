/*
 * Parses the options and serves any mix of a serial pseudo-terminal, UDP and HTTP over one shared
 * module state in a single-threaded poll loop that runs until a stop signal. finishOptions checks
 * and fills in the options before the Simulator is built, and any exception from setup or the loop
 * ends the program with status 1. Each pass rebuilds the watch list, runs the handler of every
 * ready descriptor, then reads the beat clock and sends a UDP beat when its level has flipped.
 */
#include <poll.h>

#include <CLI/CLI.hpp>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "BeatClock.h"
#include "FrameRecord.h"
#include "HttpService.h"
#include "ModuleState.h"
#include "SerialService.h"
#include "UdpService.h"
#include "app/StopSignals.h"

namespace {

using std::chrono::milliseconds;

struct Options {
  std::string serialLink;
  std::string udp;
  std::string http;
  // The version text starts empty so that finishOptions can choose it from the channel count.
  ModuleFacts facts{512, "", "2026121500220001", "Lumetra sim"};
  int moduleType = 2;
  int beatEveryMs = 0;
  std::string record;
  FaultSettings faults;
  // -1 means the option was not given; only values of 0 or more reach the fault settings.
  int silentAfter = -1;
  int silentForMs = 0;
};

constexpr const char* kRecordHelp =
    "Record format: one line per DMX frame received, appended as it arrives: the channel values as two lowercase\n"
    "hex digits each, channel 1 first, so 1024 digits for a 528-byte serial frame and 2048 for a 1040-byte one.\n"
    "A UDP packet's line starts with \"u\", the universe number and a space, followed by as many channels as the\n"
    "packet's data length and the module type allow.";

// The CLI11 validators reject out-of-range values during parsing, before finishOptions sees them.
void addOptions(CLI::App& app, Options& options) {
  app.add_option("--serial-link", options.serialLink, "make PATH a link to a new pseudo-terminal and serve it");
  app.add_option("--udp", options.udp, "serve UDP port 6454 on this IPv4 address");
  app.add_option("--http", options.http, "serve the module's web service on ADDR:PORT");
  app.add_option("--channels", options.facts.channels, "channels of the module: 512, or 1024 for two universes")
      ->check(CLI::IsMember({512, 1024}));
  app.add_option("--version-text", options.facts.versionText,
                 "version text (default \"1x512 DMX\" or \"1024 DMX\" after --channels)");
  app.add_option("--serial-number", options.facts.serialNumber,
                 "serial number; characters 11-12 are the software version")
      ->capture_default_str();
  app.add_option("--identity", options.facts.identity, "identity text, at most 16 bytes; also the UDP node name")
      ->capture_default_str();
  app.add_option("--module-type", options.moduleType, "type given in UDP keep-alive replies; sets the DMX length")
      ->check(CLI::Range(0, 3))
      ->capture_default_str();
  app.add_option("--beat-every", options.beatEveryMs, "flip the music beat level every MS milliseconds (0: never)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--record", options.record, "append every DMX frame received to FILE (format below)");
  app.add_option("--drop-answers", options.faults.dropPercent, "leave this percentage of serial requests unanswered")
      ->check(CLI::Range(0, 100));
  app.add_option("--corrupt-answers", options.faults.corruptPercent,
                 "answer this percentage of serial requests with a wrong command code")
      ->check(CLI::Range(0, 100));
  app.add_option("--silent-after", options.silentAfter, "stop answering serial requests after N of them")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--silent-for", options.silentForMs, "with --silent-after: answer again after MS (0: never)")
      ->check(CLI::NonNegativeNumber);
  app.footer(kRecordHelp);
}

void finishOptions(Options& options) {
  if (options.serialLink.empty() && options.udp.empty() && options.http.empty())
    throw std::invalid_argument("--serial-link, --udp or --http is required");
  // A version text given on the command line is kept whatever the channel count.
  if (options.facts.versionText.empty())
    options.facts.versionText = options.facts.channels == 1024 ? "1024 DMX" : "1x512 DMX";
  // 0 makes the serial side silent from the first request.
  if (options.silentAfter >= 0) options.faults.silentAfter = options.silentAfter;
  // silentFor is always set, to 0 ms when --silent-for is absent.
  options.faults.silentFor = milliseconds(options.silentForMs);
}

class Simulator {
 public:
  // state_, beat_ and record_ are declared before the services, so they exist before any service
  // gets a reference to them and are destroyed after every service.
  explicit Simulator(const Options& options)
      : state_{options.facts, {}}, beat_(milliseconds(options.beatEveryMs)), record_(options.record) {
    // An empty path means no recording; a named file that fails to open stops startup.
    if (!options.record.empty() && !record_.IsOpen()) throw std::runtime_error("cannot open " + options.record);
    // The port is bound before the link appears, so a link tells a waiting test that both sides are up.
    if (!options.udp.empty())
      udp_ = std::make_unique<UdpService>(options.udp, options.facts.identity, options.moduleType, record_);
    // HTTP is also set up before the link appears.
    if (!options.http.empty()) http_ = std::make_unique<HttpService>(options.http, state_);
    if (!options.serialLink.empty())
      serial_ = std::make_unique<SerialService>(options.serialLink, state_, options.faults, beat_, record_);
  }

  void Run() {
    // Starting at false, a clock whose first level is high sends one beat on the first pass.
    bool level = false;
    while (!StopRequested()) {
      // Rebuilt on every pass, so the watched list always matches what Fds() returns at that
      // moment.
      std::vector<pollfd> watched;
      std::vector<std::function<void()>> handlers;
      watch(watched, handlers);
      // poll returns 0 on timeout and -1 on error or interruption; neither runs a handler, and the
      // loop checks StopRequested again.
      if (poll(watched.data(), watched.size(), timeout()) > 0)
        for (std::size_t i = 0; i < watched.size(); ++i)
          if (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) handlers[i]();
      // The level is tracked even without UDP, and only a change from the previous pass sends a
      // beat.
      const bool now = beat_.Level(BeatClock::Clock::now());
      if (udp_ && now != level) udp_->OnBeat();
      level = now;
    }
  }

 private:
  void watch(std::vector<pollfd>& watched, std::vector<std::function<void()>>& handlers) {
    const auto add = [&](int fd, std::function<void()> handler) {
      // watched and handlers grow together, so index i pairs each descriptor with its handler.
      watched.push_back({fd, POLLIN, 0});
      handlers.push_back(std::move(handler));
    };
    if (serial_) add(serial_->Fd(), [this] { serial_->OnReadable(); });
    if (udp_) add(udp_->Fd(), [this] { udp_->OnReadable(); });
    if (http_)
      for (const int fd : http_->Fds()) add(fd, [this, fd] { http_->OnReadable(fd); });
  }

  // Wakes in time for the next beat, so its packet leaves when the level flips.
  int timeout() const {
    const milliseconds longest(50);
    if (!udp_ || !beat_.Enabled()) return static_cast<int>(longest.count());
    // The 50 ms cap bounds how long a pass waits; a flip due in 20 ms gives 20, and one due in 200
    // ms gives 50.
    return static_cast<int>(std::min(longest, beat_.UntilFlip(BeatClock::Clock::now())).count());
  }

  ModuleState state_;
  BeatClock beat_;
  FrameRecord record_;
  std::unique_ptr<UdpService> udp_;
  std::unique_ptr<SerialService> serial_;
  std::unique_ptr<HttpService> http_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays a Lumetra DMX module on a pseudo-terminal, on UDP and over HTTP"};
  Options options;
  addOptions(app, options);
  // On a parse error or --help this macro returns from main with CLI11's exit code.
  CLI11_PARSE(app, argc, argv);
  CatchStopSignals();
  try {
    finishOptions(options);
    Simulator simulator(options);
    simulator.Run();
  } catch (const std::exception& error) {
    std::cerr << "lumetra-module-sim: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
