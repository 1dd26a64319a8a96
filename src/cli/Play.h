#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ModuleChoice.h"
#include "common/Expected.h"
#include "output/OutputTarget.h"

struct PlayArgs {
  std::string project;
  std::optional<std::int32_t> cue;
  // Unset: until SIGINT or SIGTERM.
  std::optional<double> seconds;
  std::optional<ModuleChoice> module;
  // With outputs and no module named, the module is not searched for.
  std::vector<OutputTarget> outputs;
  bool stats = false;
};

// Plays the project on the module and the standard outputs through the program's show runner;
// each output's problem is reported once on `problems`.
Status play(const PlayArgs& args, std::ostream& out, std::ostream& problems);
