#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/UniqueFd.h"

// Puts the calling process into a fresh network namespace, so nothing the test sends can reach a
// real network. Call before any thread exists, since threads made earlier stay where they were;
// false, with the reason, when the system does not permit it.
bool IsolateNetwork(std::string& why);

// A LAN of two hosts made inside the isolated namespace: this process at 10.77.0.1/24 and a
// namespace of its own for the module at 10.77.0.2/24, joined by a veth pair; loopback is up too.
// The module's namespace is removed with the object.
class ModuleLan {
 public:
  static constexpr const char* kHostAddress = "10.77.0.1";
  static constexpr const char* kModuleAddress = "10.77.0.2";
  static constexpr const char* kBroadcast = "10.77.0.255";

  // Throws when the namespace or the link cannot be made.
  ModuleLan();
  ~ModuleLan();
  ModuleLan(const ModuleLan&) = delete;
  ModuleLan& operator=(const ModuleLan&) = delete;

  // Runs the command that follows it inside the module's namespace.
  std::vector<std::string> Launcher() const;
  // The module's namespace, as `ip netns` names it.
  const std::string& Namespace() const { return name_; }
  // Routes multicast (sACN's 239.255.x.x) over the link on both ends.
  bool RouteMulticast() const;
  // Takes the module's end of the link down or up, as a pulled or replugged cable; returns once
  // this end has seen the change.
  bool SetModuleLink(bool up) const;
  // A third host on the module's side of the link: a UDP socket bound to address:6454 there.
  UniqueFd SocketOnModuleSide(const std::string& address) const;

 private:
  std::string name_;
};

// Runs ip with these arguments; true when it succeeded.
bool RunIp(const std::vector<std::string>& arguments);
// Sends one datagram from socket to the host's port 6454.
bool SendToHost(const UniqueFd& socket, std::span<const std::uint8_t> datagram);
