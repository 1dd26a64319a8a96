/*
 * Loads a project from a folder, or first unpacks an archive file into a folder. Both routes end
 * in loadFolder, which fails with the first rejection message.
 */
#include "cli/LoadProject.h"

#include <system_error>

#include "cli/ArchiveFolder.h"
#include "playback/generators/SharedGenFactors.h"

namespace {

// Only the zone names and pages of qv7.cnf are wanted, so no user's settings are consulted.
Expected<ProjectData> loadFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return Failure(folder.string() + ": not a project folder");
  ProjectData project = readProjectFolder(ProjectFolder{folder}, Settings(folder / "no-settings"), "");
  setSharedGenSpeed(1.0);
  if (!project.rejected.empty()) return Failure(project.rejected.front());
  return project;
}

}  // namespace

Expected<ProjectData> loadProject(const std::filesystem::path& path) {
  std::error_code error;
  // Anything that is not a regular file, including a missing path, goes to loadFolder, which
  // reports it as not a project folder.
  if (!std::filesystem::is_regular_file(path, error)) return loadFolder(path);
  return ArchiveFolder::Unpack(path).and_then([](const ArchiveFolder& unpacked) { return loadFolder(unpacked.Folder()); });
}
