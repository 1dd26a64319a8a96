/*
 * Builds the archiver's argument vectors for adding the project's .qv7 and .cnf files to an
 * archive or backup, and for extracting an archive.
 */
#include "app/ArchiveCommands.h"

std::vector<std::string> AddToArchive(const std::filesystem::path& archive, const std::string& project) {
  return {kArchiver, "a", archive.string(), project + "/*.qv7", project + "/*.cnf"};
}

std::vector<std::string> ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& into) {
  return {kArchiver, "-y", "e", archive.string(), "-o" + into.string()};
}

std::vector<std::string> AddToBackup(const std::string& temp, const std::string& project) {
  // temp is joined by plain concatenation, so it must already end in a separator.
  return {kArchiver, "-y", "a", temp + "backup_lumetra.qv", project + "/*.qv7", project + "/*.cnf"};
}
