/*
 * Runs the module simulator as a child process, with an optional launcher placed before it on the
 * command line, and waits until the simulator has made its link. stop() sends SIGTERM and falls
 * back to SIGKILL. pause() and resume() send SIGSTOP and SIGCONT and confirm the change through
 * waitpid.
 */
#include "support/SimProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>
#include <utility>

#include "support/Eventually.h"

extern char** environ;

SimProcess::SimProcess(std::filesystem::path link, std::vector<std::string> options, std::vector<std::string> launcher)
    : path_(link.string()) {
  std::vector<std::string> args = std::move(launcher);
  // posix_spawn does not search PATH, so argv[0] must be a path; that is the launcher's first word
  // if there is one.
  args.insert(args.end(), {LUMETRA_MODULE_SIM, "--serial-link", path_});
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start the simulator");
  std::error_code error;
  if (!eventually([&] { return std::filesystem::is_symlink(link, error); })) {
    // The destructor does not run when the constructor throws, so the child is stopped here.
    stop();
    throw std::runtime_error("the simulator made no link at " + path_);
  }
}

SimProcess::~SimProcess() { stop(); }

bool SimProcess::stop() {
  if (pid_ < 0) return true;
  const pid_t pid = std::exchange(pid_, -1);
  kill(pid, SIGTERM);
  kill(pid, SIGCONT);  // a paused simulator takes the termination only once it runs again
  int status = -1;
  if (eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }))
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !std::filesystem::is_symlink(path_);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return false;
}

bool SimProcess::pause() {
  int status = 0;
  if (pid_ < 0 || paused_ || kill(pid_, SIGSTOP) != 0) return false;
  paused_ = waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  return paused_;
}

bool SimProcess::resume() {
  int status = 0;
  if (pid_ < 0 || !paused_ || kill(pid_, SIGCONT) != 0) return false;
  paused_ = false;
  return waitpid(pid_, &status, WCONTINUED) == pid_ && WIFCONTINUED(status);
}
