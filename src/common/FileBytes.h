#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "common/Bytes.h"

// The whole content of a regular file; nothing when it cannot be opened or read.
std::optional<Bytes> readFileBytes(const std::filesystem::path& path);

// Writes the bytes to a temporary file in the same folder and renames it over path, so a failed
// or interrupted save leaves the previous file as it was. An existing file's permissions are
// kept. Returns false on any failure.
bool replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
