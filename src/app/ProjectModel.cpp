#include "app/ProjectModel.h"

#include "app/LiveControls.h"
#include "app/Vars.h"
#include "common/FileMessages.h"
#include "common/FormatError.h"
#include "playback/engine/IntensityMap.h"
#include "playback/generators/SharedGenFactors.h"

namespace {

void call(const std::function<void()>& hook) {
  if (hook) hook();
}

UserMessage rejectedFile(const std::string& file, const char* reason) {
  return {MessageKind::Error, {{file + ":\n", false}, {reason, false}}, ButtonOk};
}

void checkSaved(bool written, const char* key, std::vector<UserMessage>& messages) {
  if (!written) messages.push_back(cannotSaveFile(GetVar(key)));
}

template <class Load>
void loadOrReport(const std::string& file, Load load, std::vector<UserMessage>& messages) {
  try {
    load();
  } catch (const UnsupportedFormat& error) {
    messages.push_back(rejectedFile(file, error.what()));
  }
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

std::vector<UserMessage> ProjectModel::ReloadProject() {
  std::vector<UserMessage> messages;
  call(hooks.clearIcons);
  resetLiveOutput();
  call(hooks.closeEditors);
  config = ReadProjectConfig(GetVar("ini_file_name"), settings,
                             hooks.translate ? hooks.translate("Page 1") : std::string("Page 1"));
  library.load(GetVar("lib_file_name"));
  club.load(GetVar("club_file_name"), library.devices);
  loadOrReport(GetVar("gen_file_name"), [&] { generators.LoadGenerators(GetVar("gen_file_name")); }, messages);
  call(hooks.rebuildIcons);
  club.rebuildBlackout();
  groups.load(GetVar("groups_file_name"));
  loadStore(messages);
  panel.LoadPanel(GetVar("panel_file_name"));
  setSharedGenSpeed(1.0);
  RebuildIntensityMap();
  return messages;
}

// A zone-locked slot keeps its engine through the empty cue; the locks themselves go.
void ProjectModel::resetLiveOutput() {
  ManualOff(space);
  auto state = space.lock();
  state->liveCue.Assign(LuCue(), state->zoneLocks);
  state->liveCue.ResetSlotOverrides(state->zoneLocks);
}

// Under the space's lock: live engines play stored sequences while the lists are replaced.
void ProjectModel::loadStore(std::vector<UserMessage>& messages) {
  const auto state = space.lock();
  loadOrReport(GetVar("seq_file_name"), [&] { store.LoadSequences(GetVar("seq_file_name")); }, messages);
  store.LoadCues(GetVar("cue_file_name"));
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
