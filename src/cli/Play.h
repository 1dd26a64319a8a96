#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "cli/ModuleChoice.h"
#include "common/Expected.h"

struct PlayArgs {
  std::string project;
  std::optional<std::int32_t> cue;
  // Unset: until SIGINT or SIGTERM.
  std::optional<double> seconds;
  std::optional<ModuleChoice> module;
  bool stats = false;
};

// Plays the project on the module through the program's show runner.
Status play(const PlayArgs& args, std::ostream& out);
