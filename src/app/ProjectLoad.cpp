/*
 * Reads every project file into a fresh ProjectData. When a reader throws UnsupportedFormat, the
 * file is turned into a message and the other files still load.
 */
#include "app/ProjectLoad.h"

#include "common/FileBytes.h"
#include "common/FormatError.h"

namespace {

template <class Load>
void loadOrReport(const std::filesystem::path& file, Load load, std::vector<UserMessage>& rejected) {
  try {
    // Only UnsupportedFormat is caught; any other exception leaves readProjectFolder.
    load();
  } catch (const UnsupportedFormat& error) {
    rejected.push_back(rejectedFile(file, error.what()));
  }
}

}  // namespace

UserMessage rejectedFile(const std::filesystem::path& file, const char* reason) {
  return {MessageKind::Error, {{file.string() + ":\n", false}, {reason, false}}, ButtonOk};
}

ProjectData readProjectFolder(const ProjectFolder& folder, const Settings& settings, const std::string& firstPage) {
  ProjectData data;
  data.config = ReadProjectConfig(folder / ProjectFolder::kConfig, settings, firstPage);
  data.library.load(folder / ProjectFolder::kLibrary);
  // The club is read after the library because it takes the library's devices.
  data.club.load(folder / ProjectFolder::kClub, data.library.devices);
  data.club.rebuildBlackout();
  const auto generators = folder / ProjectFolder::kGenerators;
  loadOrReport(generators, [&] { data.generators.LoadGenerators(generators); }, data.rejected);
  data.groups.load(folder / ProjectFolder::kGroups);
  const auto sequences = folder / ProjectFolder::kSequences;
  // Sequences load before the cues that point at them.
  loadOrReport(sequences, [&] { data.store.LoadSequences(sequences); }, data.rejected);
  data.store.LoadCues(folder / ProjectFolder::kCues);
  // The panel stays as raw bytes here; they are applied to the panel only when the data is moved
  // in.
  data.panel = readFileBytes(folder / ProjectFolder::kPanel);
  return data;
}
