#include "cli/ArchiveFolder.h"

#include <cstdlib>
#include <string>

#include "app/ArchiveCommands.h"
#include "app/RunCommand.h"
#include "cli/ProjectFolder.h"

namespace {

std::filesystem::path privateFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/lumetra-cli-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw ProjectError("cannot make a temporary folder for the archive");
  return pattern;
}

}  // namespace

ArchiveFolder::ArchiveFolder(const std::filesystem::path& archive) : folder_(privateFolder()) {
  int exitCode = 0;
  if (RunCommand(ExtractArchive(archive, folder_), true, exitCode) && exitCode == 0) return;
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
  throw ProjectError(archive.string() + ": cannot open the archive (" + kArchiver + " exit code " +
                     std::to_string(exitCode) + ")");
}

ArchiveFolder::~ArchiveFolder() {
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}
