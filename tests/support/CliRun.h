#pragma once

#include <string>
#include <vector>

#include "support/TestFiles.h"

// One run of lumetra-cli, its output captured in files of dir.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

CliRun runCli(const TempDir& dir, std::vector<std::string> args);

// The text is exactly one line.
bool oneLine(const std::string& text);

// The text's lines, without their line ends.
std::vector<std::string> linesOf(const std::string& text);
