#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ModuleChoice.h"
#include "common/Expected.h"

enum class ModuleAction { Info, Identity, Read, Program, ProgramFile, Upgrade };

struct ModuleArgs {
  std::optional<ModuleChoice> module;
  ModuleAction action = ModuleAction::Info;
  // The identity text, or the file read or written.
  std::string text;
  std::string project;
  std::vector<std::int32_t> cues;
  bool panel = false;
  // Answers the questions yes; without it they are answered no.
  bool yes = false;
};

// Runs one of the module window's operations on the module the start-up search finds (or the
// chosen one) with a progress bar on progress.
Status runModuleCommand(const ModuleArgs& args, std::ostream& out, std::ostream& progress);
