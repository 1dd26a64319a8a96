/*
 * Starts a program through posix_spawnp with its standard input, output and error opened on
 * /dev/null and the caller's environment passed on. The argument strings are only borrowed as the
 * argv array, so they must outlive the spawn call. waitFor reaps the child: with wait the caller
 * blocks in it, otherwise a detached thread does so once the child ends.
 */
#include "app/RunCommand.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

// The calling process's environment, handed to the child as it is.
extern char** environ;

namespace {

// The exit code, or nothing when the child did not end by exiting.
bool waitFor(pid_t pid, int& exitCode) {
  int status = 0;
  pid_t done = 0;
  // A signal during waitpid makes it fail with EINTR; retrying keeps that from being taken as a
  // lost child.
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  // A child ended by a signal gives false and leaves exitCode as it was.
  if (done != pid || !WIFEXITED(status)) return false;
  exitCode = WEXITSTATUS(status);
  return true;
}

// Owns the file actions: the destructor releases them, and copying is deleted so they are
// destroyed only once.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    // Descriptor 0 is opened for reading and 1 and 2 for writing.
    for (int fd = 0; fd <= 2; ++fd)
      posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  ~SpawnSetup() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

}  // namespace

bool RunCommand(const std::vector<std::string>& arguments, bool wait, int& exitCode) {
  if (arguments.empty()) return false;
  std::vector<char*> argv;
  // posix_spawnp takes char* const*, hence the cast; the pointers point into arguments, which
  // lives until the call returns.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const SpawnSetup setup;
  pid_t pid = 0;
  // argv[0] is both the name searched on the path and the child's own first argument.
  if (posix_spawnp(&pid, argv[0], setup.actions(), nullptr, argv.data(), environ) != 0) return false;
  if (wait) return waitFor(pid, exitCode);
  // The detached thread only reaps the child; the true returned below says only that the spawn
  // succeeded.
  std::thread([pid] {
    int ignored = 0;
    waitFor(pid, ignored);
  }).detach();
  return true;
}
