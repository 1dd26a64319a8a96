/*
 * Test helpers that write a string to a file and read a whole file back, both in binary mode so
 * that line endings pass through unchanged.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

inline void writeText(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
