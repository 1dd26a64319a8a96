#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Expected.h"
#include "module/ModuleImage.h"
#include "module/ModuleTransfer.h"

struct CompiledProject {
  ModuleImage image;

  ModuleImageBlocks Blocks() const { return {image.imageBytes(), image.blockCount, image.eraseUnits}; }
};

// The module memory image of a project, built as the module window builds it from the stored
// cues numbered in cues (in that order) and, with panel, the control panel's assignments. Fails
// when the project cannot be opened, a cue is unknown or a limit is passed (the limits' messages).
Expected<CompiledProject> compileProject(const std::filesystem::path& project, const std::vector<std::int32_t>& cues,
                                         bool panel, const std::string& identity);
