#include "app/ProjectModel.h"

#include "app/LiveControls.h"
#include "app/ProjectLoad.h"
#include "app/Vars.h"
#include "common/FileMessages.h"
#include "playback/engine/IntensityMap.h"
#include "playback/generators/SharedGenFactors.h"

namespace {

void call(const std::function<void()>& hook) {
  if (hook) hook();
}

void checkSaved(bool written, const char* key, std::vector<UserMessage>& messages) {
  if (!written) messages.push_back(cannotSaveFile(GetVar(key)));
}

}  // namespace

ProjectModel::ProjectModel(Settings userSettings) : settings(std::move(userSettings)) {}

std::optional<UserMessage> ProjectModel::PrepareProjectFolder() const {
  std::error_code error;
  std::filesystem::create_directories(GetVar("project_path"), error);
  for (const auto& [from, to] : {std::pair{"lib_orig_file_name", "lib_file_name"}, {"gen_orig_file_name", "gen_file_name"}}) {
    std::filesystem::copy_file(GetVar(from), GetVar(to), std::filesystem::copy_options::overwrite_existing, error);
    if (error) return rejectedFile(GetVar(from), "The specified file was not found.");
  }
  return std::nullopt;
}

// The files are read before the live output is touched again; only the store is swapped under the
// space's lock, and what it held goes after the lock is released.
std::vector<UserMessage> ProjectModel::ReloadProject() {
  call(hooks.clearIcons);
  resetLiveOutput();
  call(hooks.closeEditors);
  ProjectData data = readProjectFolder(ProjectFolder{GetVar("project_path")}, settings,
                                       hooks.translate ? hooks.translate("Page 1") : std::string("Page 1"));
  config = std::move(data.config);
  library = std::move(data.library);
  club = std::move(data.club);
  generators = std::move(data.generators);
  call(hooks.rebuildIcons);
  groups = std::move(data.groups);
  swapStore(data.store);
  if (data.panel) panel.ReadPanel(*data.panel);
  setSharedGenSpeed(1.0);
  RebuildIntensityMap();
  return std::move(data.rejected);
}

// A zone-locked slot keeps its engine through the empty cue; the locks themselves go.
void ProjectModel::resetLiveOutput() {
  ManualOff(space);
  auto state = space.lock();
  state->liveCue.Assign(LuCue(), state->zoneLocks);
  state->liveCue.ResetSlotOverrides(state->zoneLocks);
}

void ProjectModel::swapStore(LuSeque& loaded) {
  const auto state = space.lock();
  std::swap(store, loaded);
}

void ProjectModel::RebuildIntensityMap() {
  const IntensityMap map = intensityChannelMap(club);
  space.lock()->intensity = map;
}

std::vector<UserMessage> ProjectModel::SaveProjectFiles() {
  std::vector<UserMessage> messages;
  checkSaved(store.SaveSequences(GetVar("seq_file_name")), "seq_file_name", messages);
  checkSaved(store.SaveCues(GetVar("cue_file_name")), "cue_file_name", messages);
  checkSaved(club.save(GetVar("club_file_name")), "club_file_name", messages);
  checkSaved(generators.SaveGenerators(GetVar("gen_file_name")), "gen_file_name", messages);
  if (auto message = panel.SavePanel(GetVar("panel_file_name"))) messages.push_back(*std::move(message));
  checkSaved(groups.save(GetVar("groups_file_name")), "groups_file_name", messages);
  checkSaved(WriteProjectConfig(GetVar("ini_file_name"), config), "ini_file_name", messages);
  return messages;
}

std::vector<UserMessage> ProjectModel::AfterLibraryEdit() {
  std::vector<UserMessage> messages;
  checkSaved(library.save(GetVar("lib_file_name")), "lib_file_name", messages);
  call(hooks.rebuildIcons);
  RebuildIntensityMap();
  return messages;
}

std::vector<UserMessage> ProjectModel::AfterClubEdit() {
  std::vector<UserMessage> messages;
  checkSaved(club.save(GetVar("club_file_name")), "club_file_name", messages);
  checkSaved(store.SaveSequences(GetVar("seq_file_name")), "seq_file_name", messages);
  checkSaved(groups.save(GetVar("groups_file_name")), "groups_file_name", messages);
  call(hooks.rebuildIcons);
  RebuildIntensityMap();
  return messages;
}
