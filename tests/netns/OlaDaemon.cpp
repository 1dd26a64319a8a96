/*
 * Runs olad as an unprivileged child process with a private configuration folder in which only the
 * requested network plugins are on. The constructor picks the user, writes the plugin and port
 * files, raises loopback in the target namespace, hands the files over and calls Start. Start
 * spawns ip netns exec (when a namespace is set), then setpriv, then olad, with output sent to a
 * log, and polls until the daemon either exits or its RPC port accepts. Stop signals and reaps the
 * child, and Accepting probes the port from a thread inside the namespace.
 */
#include "OlaDaemon.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sched.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>

#include "ModuleLan.h"
#include "common/UniqueFd.h"
#include "support/Eventually.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Generous, since builds may share the machine's two cores with the tests.
constexpr std::chrono::milliseconds kPatience = 10000ms;

// Plugin ids and port counts of OLA 0.10, as the daemon names its devices' ports in ola-port.conf.
constexpr const char* kArtNetDevice = "2-1";
constexpr const char* kE131Device = "11-1";
constexpr std::size_t kArtNetInputPorts = 4;
constexpr std::size_t kE131InputPorts = 5;
// Every other plugin this daemon has, each switched off in its own file.
constexpr const char* kOtherPlugins[] = {
    "dummy",    "espnet", "ftdidmx", "gpio",    "karate", "kinet",      "milinst", "opendmx", "openpixelcontrol", "osc",
    "pathport", "renard", "sandnet", "shownet", "spi",    "stageprofi", "uartdmx", "usbdmx",  "usbserial"};

std::string FindTool(std::initializer_list<const char*> candidates) {
  // The first executable candidate wins; the error names the first candidate.
  for (const char* candidate : candidates)
    if (access(candidate, X_OK) == 0) return candidate;
  throw std::runtime_error(std::string(*candidates.begin()) + " is missing; scripts/setup installs it");
}

// olad refuses to run as root: the user and group it runs as instead.
std::pair<uid_t, gid_t> DaemonUser() {
  // Prefers the olad user and falls back to nobody.
  for (const char* name : {"olad", "nobody"})
    if (const passwd* user = getpwnam(name)) return {user->pw_uid, user->pw_gid};
  throw std::runtime_error("neither the user olad nor nobody exists");
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  // A file that could not be opened also fails the flush, so it throws too.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string PluginFile(bool enabled, const std::string& address) {
  // A disabled plugin ignores the address.
  if (!enabled) return "enabled = false\n";
  return "enabled = true\nip = " + address + "\n";
}

std::string Patches(const char* device, const std::vector<std::uint32_t>& universes, std::size_t ports) {
  // More universes than the device has input ports throws.
  if (universes.size() > ports) throw std::invalid_argument(std::string("too many input ports for ") + device);
  std::string text;
  // For example, Patches("2-1", {5, 6}, 4) gives "2-1-I-0 = 5\n2-1-I-1 = 6\n".
  for (std::size_t port = 0; port < universes.size(); ++port)
    text += std::string(device) + "-I-" + std::to_string(port) + " = " + std::to_string(universes[port]) + "\n";
  return text;
}

}  // namespace

bool EnterNamespace(const std::string& netns) {
  // An empty name succeeds without moving the thread.
  if (netns.empty()) return true;
  const UniqueFd space(open(("/run/netns/" + netns).c_str(), O_RDONLY | O_CLOEXEC));
  // The descriptor closes afterwards, but the thread stays in the namespace.
  return space.valid() && setns(space.get(), CLONE_NEWNET) == 0;
}

OlaDaemon::OlaDaemon(OlaDaemonSetup setup) : setup_(std::move(setup)) {
  // Needed before the files are handed over.
  std::tie(uid_, gid_) = DaemonUser();
  const std::filesystem::path config = dir_ / "olad";
  configDir_ = config.string();
  logPath_ = (dir_ / "olad.log").string();
  std::filesystem::create_directory(config);
  // The daemon's user must reach its folder inside the test's private one, and write there.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  WriteConfiguration();
  // Its RPC port listens on loopback, which a new namespace has down.
  std::vector<std::string> loopbackUp{"link", "set", "lo", "up"};
  // For example, this becomes "ip -n NAME link set lo up".
  if (!setup_.netns.empty()) loopbackUp.insert(loopbackUp.begin(), {"-n", setup_.netns});
  if (!RunIp(loopbackUp)) throw std::runtime_error("cannot bring loopback up for olad");
  // Only the folder's direct entries are handed over, which covers every file WriteConfiguration
  // writes.
  for (const auto& entry : std::filesystem::directory_iterator(config))
    if (chown(entry.path().c_str(), uid_, gid_) != 0)
      throw std::runtime_error("cannot hand over " + entry.path().string());
  if (chown(configDir_.c_str(), uid_, gid_) != 0) throw std::runtime_error("cannot hand over " + configDir_);
  Start();
}

OlaDaemon::~OlaDaemon() { Stop(); }

void OlaDaemon::WriteConfiguration() const {
  const std::filesystem::path config(configDir_);
  for (const char* plugin : kOtherPlugins)
    WriteFile(config / ("ola-" + std::string(plugin) + ".conf"), PluginFile(false, ""));
  // A plugin is enabled only when an address is set and it has inputs patched.
  const bool network = !setup_.address.empty();
  WriteFile(config / "ola-artnet.conf", PluginFile(network && !setup_.artNetInputs.empty(), setup_.address));
  WriteFile(config / "ola-e131.conf", PluginFile(network && !setup_.sacnInputs.empty(), setup_.address));
  WriteFile(config / "ola-port.conf", Patches(kArtNetDevice, setup_.artNetInputs, kArtNetInputPorts) +
                                          Patches(kE131Device, setup_.sacnInputs, kE131InputPorts));
}

void OlaDaemon::Start() {
  // Does nothing while a child is running, so calling it twice starts one daemon.
  if (Running()) return;
  std::vector<std::string> args;
  if (!setup_.netns.empty())
    args = {FindTool({"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"}), "netns", "exec", setup_.netns};
  args.insert(args.end(), {FindTool({"/usr/bin/setpriv", "/bin/setpriv"}), "--reuid=" + std::to_string(uid_),
                           "--regid=" + std::to_string(gid_), "--clear-groups", FindTool({"/usr/bin/olad"}),
                           "--config-dir", configDir_, "--no-http", "--no-register-with-dns-sd", "--log-level", "3"});
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // stdin reads /dev/null, stdout appends to the log, and stderr is duplicated onto stdout.
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  const int spawned = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    // Reset so that Running reports false after a failed spawn.
    pid_ = -1;
    throw std::runtime_error("cannot start olad");
  }
  bool ended = false;
  const bool up = eventually(
      [&] {
        // The WNOHANG reap notices an early exit without waiting the full patience, and reaps it.
        ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
        return ended || Accepting();
      },
      kPatience);
  // Already reaped, so the pid is cleared and Stop does not signal it.
  if (ended) pid_ = -1;
  if (ended || !up) {
    Stop(SIGKILL);
    // The log is included so that a failing test shows why olad stopped or stalled.
    throw std::runtime_error("olad never accepted on its RPC port:\n" + Log());
  }
}

bool OlaDaemon::Stop(int signal) {
  if (!Running()) return true;
  // Cleared first, so Running is false whichever way the stop goes.
  const pid_t pid = std::exchange(pid_, -1);
  kill(pid, signal);
  int status = -1;
  if (eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, kPatience))
    return (WIFSIGNALED(status) && WTERMSIG(status) == signal) || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Past the patience, the child is killed and reaped with a blocking wait.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return false;
}

std::string OlaDaemon::Log() const {
  std::ifstream in(logPath_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool OlaDaemon::Accepting() const {
  bool accepted = false;
  // A separate thread enters the namespace, so the caller's thread stays where it is.
  std::thread([&] {
    if (!EnterNamespace(setup_.netns)) return;
    const UniqueFd probe(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in rpc{};
    rpc.sin_family = AF_INET;
    rpc.sin_port = htons(kRpcPort);
    rpc.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A successful connect means the RPC port is listening.
    accepted = probe.valid() && connect(probe.get(), reinterpret_cast<const sockaddr*>(&rpc), sizeof rpc) == 0;
  }).join();
  return accepted;
}
