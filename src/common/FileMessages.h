#pragma once

#include <filesystem>

#include "common/UserMessage.h"

// The error shown when a data file could not be written; the previous file is still intact.
UserMessage cannotSaveFile(const std::filesystem::path& path);
// The error shown when a file the user picked could not be read.
UserMessage cannotReadFile(const std::filesystem::path& path);
