#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "support/TestFiles.h"

// Where a test's OLA daemon runs and what it listens to.
struct OlaDaemonSetup {
  // A namespace made with `ip netns add` (such as ModuleLan's), or empty for this process's own.
  std::string netns{};
  // The address of the interface its Art-Net and E1.31 plugins use; empty leaves both off, as
  // for a daemon that only takes clients on loopback.
  std::string address{};
  // OLA universes patched to the Art-Net input ports 0-3; each port hears the Art-Net universe
  // `universe % 16` of net 0, subnet 0.
  std::vector<std::uint32_t> artNetInputs{};
  // OLA universes patched to the E1.31 input ports 0-4; each port hears the sACN universe of
  // the same number, multicast 239.255.hi.lo or unicast.
  std::vector<std::uint32_t> sacnInputs{};
};

// olad as a child process, run as an unprivileged user (it refuses root) with a configuration
// folder of its own in which every plugin but the ones the setup asks for is off, so it never
// touches a device. Start returns once the RPC port accepts; the object stops and reaps it.
class OlaDaemon {
 public:
  static constexpr std::uint16_t kRpcPort = 9010;

  // Starts the daemon; throws when it cannot be started or never accepts.
  explicit OlaDaemon(OlaDaemonSetup setup);
  ~OlaDaemon();
  OlaDaemon(const OlaDaemon&) = delete;
  OlaDaemon& operator=(const OlaDaemon&) = delete;

  // Starts it again after Stop, with the configuration it saved; throws as the constructor does.
  void Start();
  // Sends the signal and reaps it, killing it when it outlives the patience; true when it ended
  // on the signal or by exiting cleanly.
  bool Stop(int signal = SIGTERM);
  bool Running() const { return pid_ > 0; }
  // What the daemon logged so far, for a failing test's message.
  std::string Log() const;
  const OlaDaemonSetup& Setup() const { return setup_; }

 private:
  void WriteConfiguration() const;
  bool Accepting() const;

  OlaDaemonSetup setup_;
  TempDir dir_;
  std::string configDir_;
  std::string logPath_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  pid_t pid_ = -1;
};

// Moves the calling thread, and only it, into the namespace made with `ip netns add` (an empty
// name leaves it where it is); sockets it makes afterwards stay there. False when it cannot.
bool EnterNamespace(const std::string& netns);
