#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The named paths every part of the program finds its files by, in the order they are built.
using PathTable = std::vector<std::pair<std::string, std::string>>;

struct PathInputs {
  std::filesystem::path programFolder;
  std::filesystem::path tempFolder;
  std::filesystem::path documentsFolder;
  // Seeds the draw of the working folder's number.
  std::uint64_t seed = 0;
};

PathTable BuildPathTable(const PathInputs& inputs);
// $TMPDIR (or /tmp) made absolute, so archives keep bare file names; the XDG documents folder (or ~/Documents) and the clock as seed.
PathInputs PathInputsFromEnvironment(std::filesystem::path programFolder);
// Installed: <prefix>/share/lumetra beside the executable's bin folder; otherwise the build tree's data folder.
std::filesystem::path FindProgramFolder(const std::filesystem::path& executable);

// The process-wide table, set once at start-up before any window exists.
void SetVars(PathTable table);
// Empty for a key the table does not hold.
const std::string& GetVar(std::string_view key);
