#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The module simulator as a child process serving a pseudo-terminal at link; stopped with the object.
// A launcher, such as a command that enters another network namespace, runs the simulator in its place.
class SimProcess {
 public:
  SimProcess(std::filesystem::path link, std::vector<std::string> options, std::vector<std::string> launcher = {});
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  const std::string& path() const { return path_; }
  // True when the simulator exited on its own signal handling and took its link away.
  bool stop();
  // Freezes the simulator until resume(), as a module that stops answering; both wait for the change.
  bool pause();
  bool resume();

 private:
  std::string path_;
  pid_t pid_ = -1;
  bool paused_ = false;
};
