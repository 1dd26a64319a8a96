#include "cli/ArchiveFolder.h"

#include <string>

#include "app/ArchiveCommands.h"
#include "app/RunCommand.h"
#include "cli/ProjectFolder.h"

ArchiveFolder::ArchiveFolder(const std::filesystem::path& archive) {
  int exitCode = 0;
  if (RunCommand(ExtractArchive(archive, Folder()), true, exitCode) && exitCode == 0) return;
  throw ProjectError(archive.string() + ": cannot open the archive (" + kArchiver + " exit code " +
                     std::to_string(exitCode) + ")");
}
