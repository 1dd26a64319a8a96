#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "common/Expected.h"

struct ImportArgs {
  std::string definition;
  std::optional<std::string> mode;  // unset: the mode with the most channels
  std::string out;
};

// Reads a fixture definition, writes the chosen mode as a ".dev" file and prints what each
// channel became, one line each. Nothing is written when it fails.
Status importDefinition(const ImportArgs& args, std::ostream& out);
