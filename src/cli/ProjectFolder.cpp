/*
 * Builds a Project from a project folder's files. A regular file is first unpacked as an archive,
 * and the project is then loaded from the unpacked copy.
 */
#include "cli/ProjectFolder.h"

#include <system_error>

#include "cli/ArchiveFolder.h"
#include "common/FormatError.h"
#include "playback/generators/SharedGenFactors.h"

Project loadProjectFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) throw ProjectError(folder.string() + ": not a project folder");
  Project project;
  project.library.load(folder / "library.qv7");
  // The club is read against the library's devices, so the library has to be loaded first.
  project.club.load(folder / "club.qv7", project.library.devices);
  project.club.rebuildBlackout();
  const std::filesystem::path sequences = folder / "sequences.qv7";
  try {
    project.store.LoadSequences(sequences);
  } catch (const UnsupportedFormat& e) {
    throw ProjectError(sequences.string() + ": " + e.what());
  }
  project.store.LoadCues(folder / "cues.qv7");
  project.panel.Load(folder / "panel.qv7");
  // Only the zone names are wanted, so no user's settings are consulted.
  project.zoneNames = ReadProjectConfig(folder / "qv7.cnf", Settings(folder / "no-settings"), "").zoneNames;
  setSharedGenSpeed(1.0);
  return project;
}

Project loadProject(const std::filesystem::path& path) {
  std::error_code error;
  // Anything that is not a regular file, a missing path included, goes to the folder loader, which
  // rejects it unless it is a folder.
  if (!std::filesystem::is_regular_file(path, error)) return loadProjectFolder(path);
  const ArchiveFolder unpacked(path);
  return loadProjectFolder(unpacked.Folder());
}
