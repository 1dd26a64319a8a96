#pragma once

#include <string>
#include <vector>

// Starts a program found on the search path with these arguments (never through a shell),
// with no terminal: standard input, output and error go to /dev/null. With wait, waits as long
// as it runs, stores its exit code and returns whether one could be read; without, returns
// whether it started and reaps it in the background. False when it cannot be started, the exit
// code then unchanged.
bool RunCommand(const std::vector<std::string>& arguments, bool wait, int& exitCode);
