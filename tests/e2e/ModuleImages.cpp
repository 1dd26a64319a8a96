/*
 * Builds and writes the module images the end-to-end tests program and read back.
 */
#include "ModuleImages.h"

#include "common/FileBytes.h"

Bytes patternImage(std::size_t blocks, std::uint8_t version) {
  Bytes bytes(blocks * 256);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 256 + 1);
  // Images with zero blocks keep only the pattern.
  if (bytes.size() < 256) return bytes;
  bytes[219] = version;
  // Block count little-endian at 220..223: 9 blocks give 09 00 00 00.
  for (std::size_t i = 0; i < 4; ++i) bytes[220 + i] = static_cast<std::uint8_t>(blocks >> (8 * i));
  return bytes;
}

std::filesystem::path writeImage(const std::filesystem::path& path, const Bytes& bytes) {
  replaceFile(path, bytes);
  return path;
}
