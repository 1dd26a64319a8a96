#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The archiver's command lines for the project archive, as argument vectors. The working folder
// is absolute, so the archive keeps the file names without folders.
inline constexpr const char* kArchiver = "7z";

std::vector<std::string> AddToArchive(const std::filesystem::path& archive, const std::string& project);
std::vector<std::string> ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& into);
std::vector<std::string> AddToBackup(const std::string& temp, const std::string& project);
