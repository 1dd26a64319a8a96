#pragma once

#include <cstddef>
#include <filesystem>

#include "common/Bytes.h"
#include "common/Expected.h"

// Fixture and wheel-slot pictures are stored whole inside the library file, so a picture is
// taken only as a BMP of at most this size.
inline constexpr std::size_t kMaxPictureBytes = 1024 * 1024;

// A picture file as stored: its bytes, or the message to show when it cannot be read, is larger
// than kMaxPictureBytes or does not start as a BMP. Whether its pixels decode is for the window
// to check with notABmpPicture.
Expected<Bytes> readPictureFile(const std::filesystem::path& path);
UserMessage notABmpPicture(const std::filesystem::path& path);
