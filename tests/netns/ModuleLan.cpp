/*
 * Builds a two-host test LAN by running the ip tool as a child process for each step: a named
 * namespace for the module, a veth pair whose far end is created inside it, addresses on both
 * ends, and links raised. The constructor runs these steps in order and deletes the namespace
 * again on any failure, and the destructor deletes it too. Anything that must live in the module's
 * namespace is made on a short-lived thread that joins it with setns. Link state is polled through
 * SIOCGIFFLAGS, since a raised link becomes running later.
 */
#include "ModuleLan.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "output/ArtNetPackets.h"
#include "support/Eventually.h"

extern char** environ;

namespace {

constexpr const char* kHostLink = "lu-host";
constexpr const char* kModuleLink = "lu-module";

// posix_spawn does not search PATH, and sbin is often missing from it.
std::string IpCommand() {
  // Fixed paths are tried in order, and the first executable one wins.
  for (const char* candidate : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"})
    if (access(candidate, X_OK) == 0) return candidate;
  throw std::runtime_error("ip is missing; scripts/setup installs iproute2");
}

sockaddr_in EndpointOf(const std::string& address) {
  sockaddr_in endpoint{};
  endpoint.sin_family = AF_INET;
  endpoint.sin_port = htons(kArtNetPort);
  // The endpoint always carries the Art-Net port; text that is not a dotted IPv4 address throws
  // invalid_argument carrying that text.
  if (inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr) != 1) throw std::invalid_argument(address);
  return endpoint;
}

// Links come up through the kernel's link watch, which may lag the command that raised them.
bool LinkRunning(const char* name) {
  const UniqueFd probe(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  ifreq request{};
  // At most IFNAMSIZ-1 characters are copied, so the zero-initialised request keeps the name
  // terminated.
  std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
  // False when the probe socket failed, when the ioctl failed (for example, no interface of that
  // name), or when IFF_RUNNING is clear.
  return probe.valid() && ioctl(probe.get(), SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_RUNNING) != 0;
}

}  // namespace

bool IsolateNetwork(std::string& why) {
  if (unshare(CLONE_NEWNET) == 0) return true;
  why = std::string("cannot enter a network namespace of its own: ") + std::strerror(errno);
  return false;
}

bool RunIp(const std::vector<std::string>& arguments) {
  std::vector<std::string> args{IpCommand()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must outlive the posix_spawn call.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = -1;
  // Retries only when a signal interrupted the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Only a normal exit with status 0 counts as success; death by a signal is failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ModuleLan::ModuleLan() {
  static int made = 0;
  // The name is unique per process and per object; for example, the second object made in process
  // 4321 is "lumetra-lan-4321-2".
  name_ = "lumetra-lan-" + std::to_string(getpid()) + "-" + std::to_string(++made);
  if (!RunIp({"netns", "add", name_})) throw std::runtime_error("cannot add the namespace " + name_);
  // Order matters: the peer is created directly inside the namespace, and the module side is then
  // configured there with -n; "brd +" derives the broadcast address from the /24, giving
  // 10.77.0.255.
  const std::vector<std::vector<std::string>> steps = {
      {"link", "set", "lo", "up"},
      {"link", "add", kHostLink, "type", "veth", "peer", "name", kModuleLink, "netns", name_},
      {"addr", "add", std::string(kHostAddress) + "/24", "brd", "+", "dev", kHostLink},
      {"link", "set", kHostLink, "up"},
      {"-n", name_, "addr", "add", std::string(kModuleAddress) + "/24", "brd", "+", "dev", kModuleLink},
      {"-n", name_, "link", "set", kModuleLink, "up"},
  };
  for (const auto& step : steps) {
    if (RunIp(step)) continue;
    // Any failed step deletes the namespace before throwing, so a half-built LAN is not left
    // behind.
    RunIp({"netns", "del", name_});
    std::string command = "ip";
    for (const std::string& word : step) command += " " + word;
    throw std::runtime_error("cannot build the module's link: " + command);
  }
  // Waits up to 5 s for the host end to report running, because the kernel raises links
  // asynchronously.
  if (!eventually([] { return LinkRunning(kHostLink); }, std::chrono::milliseconds(5000))) {
    RunIp({"netns", "del", name_});
    throw std::runtime_error("the module's link never came up");
  }
}

// The result is ignored, so a failed delete is silent.
ModuleLan::~ModuleLan() { RunIp({"netns", "del", name_}); }

// A command prefix; the caller appends the program and its arguments.
std::vector<std::string> ModuleLan::Launcher() const { return {IpCommand(), "netns", "exec", name_}; }

bool ModuleLan::RouteMulticast() const {
  // The module-side route is added only when the host route succeeded.
  return RunIp({"route", "add", "224.0.0.0/4", "dev", kHostLink}) &&
         RunIp({"-n", name_, "route", "add", "224.0.0.0/4", "dev", kModuleLink});
}

bool ModuleLan::SetModuleLink(bool up) const {
  if (!RunIp({"-n", name_, "link", "set", kModuleLink, up ? "up" : "down"})) return false;
  // The host end stops running when its peer goes down, so its flag matching up confirms that the
  // change reached this side.
  return eventually([up] { return LinkRunning(kHostLink) == up; }, std::chrono::milliseconds(5000));
}

UniqueFd ModuleLan::SocketOnModuleSide(const std::string& address) const {
  // Adds the address to the module link alongside the existing one; on failure an empty UniqueFd
  // is returned.
  if (!RunIp({"-n", name_, "addr", "add", address + "/24", "dev", kModuleLink})) return {};
  const sockaddr_in endpoint = EndpointOf(address);
  // Filled only on success, and the thread is joined before the return, so capturing by reference
  // is sound.
  UniqueFd made;
  // Only this short-lived thread enters the module's namespace; a socket stays in the one it was made in.
  std::thread([&] {
    // ip netns add keeps a handle to each named namespace under /run/netns.
    const UniqueFd space(open(("/run/netns/" + name_).c_str(), O_RDONLY | O_CLOEXEC));
    if (!space.valid() || setns(space.get(), CLONE_NEWNET) != 0) return;
    UniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (socket.valid() && bind(socket.get(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) == 0)
      made = std::move(socket);
  }).join();
  // Empty when the open, setns, socket or bind step failed.
  return made;
}

bool SendToHost(const UniqueFd& socket, std::span<const std::uint8_t> datagram) {
  const sockaddr_in host = EndpointOf(ModuleLan::kHostAddress);
  // True only when the whole datagram was accepted, sent to the host address on the Art-Net port.
  return sendto(socket.get(), datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&host),
                sizeof host) == static_cast<ssize_t>(datagram.size());
}
