#pragma once

#include <filesystem>

#include <cstdint>
#include <span>

#include "common/Expected.h"
#include "common/UserMessage.h"

// The error shown when a data file could not be written; the previous file is still intact.
UserMessage cannotSaveFile(const std::filesystem::path& path);
// The error shown when a file the user picked could not be read.
UserMessage cannotReadFile(const std::filesystem::path& path);

// Writes a data file as replaceFile does; fails with cannotSaveFile.
Status saveFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
