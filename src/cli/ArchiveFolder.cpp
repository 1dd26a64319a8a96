/*
 * Unpacks a project archive by running the external archiver into a newly made private folder. The
 * folder is kept only when the command ran and exited with 0; otherwise the failure names the
 * archive and the exit code.
 */
#include "cli/ArchiveFolder.h"

#include <string>
#include <utility>

#include "app/ArchiveCommands.h"
#include "app/RunCommand.h"

Expected<ArchiveFolder> ArchiveFolder::Unpack(const std::filesystem::path& archive) {
  return PrivateFolder::Make().and_then([&](PrivateFolder&& folder) -> Expected<ArchiveFolder> {
    int exitCode = 0;
    if (RunCommand(ExtractArchive(archive, folder.Path()), true, exitCode) && exitCode == 0)
      return ArchiveFolder(std::move(folder));
    return Failure(archive.string() + ": cannot open the archive (" + kArchiver + " exit code " +
                   std::to_string(exitCode) + ")");
  });
}
