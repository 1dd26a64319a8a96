/*
 * Loads, saves and rebuilds the project that the main window owns. ReloadProject reads the working
 * folder while holding no lock, then moves the result in, taking the DMX space's lock only for the
 * sequence store and the intensity map. The after-edit methods save the edited files and refresh
 * the derived data. Window hooks are optional, and a failed save adds a message without stopping
 * the other saves.
 */
#include "app/ProjectModel.h"

#include "app/LiveControls.h"
#include "app/ProjectLoad.h"
#include "app/Vars.h"
#include "library/LibraryCommands.h"
#include "playback/engine/ClubEditEffects.h"
#include "playback/engine/IntensityMap.h"
#include "playback/generators/SharedGenFactors.h"

namespace {

void call(const std::function<void()>& hook) {
  // An empty hook is skipped, so the model also works without a window.
  if (hook) hook();
}

void collect(const Status& saved, std::vector<UserMessage>& messages) {
  if (!saved) messages.push_back(saved.error());
}

}  // namespace

ProjectModel::ProjectModel(Settings userSettings) : settings(std::move(userSettings)) {}

Status ProjectModel::PrepareProjectFolder() const {
  std::error_code error;
  std::filesystem::create_directories(GetVar("project_path"), error);
  for (const auto& [from, to] : {std::pair{"lib_orig_file_name", "lib_file_name"}, {"gen_orig_file_name", "gen_file_name"}}) {
    std::filesystem::copy_file(GetVar(from), GetVar(to), std::filesystem::copy_options::overwrite_existing, error);
    // The first default that cannot be copied ends the preparation, with a message naming its
    // source path.
    if (error) return Failure(rejectedFile(GetVar(from), "The specified file was not found."));
  }
  return {};
}

// The files are read before the live output is touched again; only the store is swapped under the
// space's lock, and what it held goes after the lock is released.
std::vector<UserMessage> ProjectModel::ReloadProject() {
  call(hooks.clearIcons);
  resetLiveOutput();
  call(hooks.closeEditors);
  ProjectData data = readProjectFolder(ProjectFolder{GetVar("project_path")}, settings,
                                       hooks.translate ? hooks.translate("Page 1") : std::string("Page 1"));
  // Fields are moved in only after every file is read, so a reader that throws leaves the old
  // project fields in place.
  config = std::move(data.config);
  library = std::move(data.library);
  club = std::move(data.club);
  generators = std::move(data.generators);
  // Icons are rebuilt once the new library and generators are in place.
  call(hooks.rebuildIcons);
  groups = std::move(data.groups);
  swapStore(data.store);
  if (data.panel) panel.ReadPanel(*data.panel);
  // The shared generator speed starts at 1.0 for each loaded project.
  setSharedGenSpeed(1.0);
  RebuildIntensityMap();
  return std::move(data.rejected);
}

// A zone-locked slot keeps its engine through the empty cue; the locks themselves go. The empty
// cue allocates, so it is built before the tick's lock is taken.
void ProjectModel::resetLiveOutput() {
  ManualOff(space);
  const LuCue empty;
  auto state = space.lock();
  state->liveCue.Assign(empty, state->zoneLocks);
  state->liveCue.ResetSlotOverrides(state->zoneLocks);
}

void ProjectModel::swapStore(LuSeque& loaded) {
  const auto state = space.lock();
  std::swap(store, loaded);
}

void ProjectModel::RebuildIntensityMap() {
  const IntensityMap map = intensityChannelMap(club);
  // The map is built before the lock is taken, so only the assignment happens under it.
  space.lock()->intensity = map;
}

std::vector<UserMessage> ProjectModel::SaveProjectFiles() {
  std::vector<UserMessage> messages;
  // Each save runs even when an earlier one fails, and the messages keep the save order.
  collect(store.SaveSequences(GetVar("seq_file_name")), messages);
  collect(store.SaveCues(GetVar("cue_file_name")), messages);
  collect(club.save(GetVar("club_file_name")), messages);
  collect(generators.SaveGenerators(GetVar("gen_file_name")), messages);
  collect(panel.SavePanel(GetVar("panel_file_name")), messages);
  collect(groups.save(GetVar("groups_file_name")), messages);
  collect(WriteProjectConfig(GetVar("ini_file_name"), config), messages);
  return messages;
}

std::vector<UserMessage> ProjectModel::AfterLibraryEdit() {
  std::vector<UserMessage> messages;
  collect(LuLibraryCommands::close(library, GetVar("lib_file_name")), messages);
  call(hooks.rebuildIcons);
  RebuildIntensityMap();
  return messages;
}

ChannelDataEdits ProjectModel::ClubChannelEdits() {
  // Each function takes the space's lock for its own call and captures this, so the model must
  // outlive the returned functions.
  return {
      [this](std::int32_t oldStart, std::int32_t newStart, std::int32_t count) {
        MoveFixtureChannels(store, oldStart, newStart, count, space.lock());
      },
      [this](std::int32_t start, std::int32_t count) { RemoveFixtureChannels(store, start, count, space.lock()); },
      [this](std::int32_t fromStart, std::int32_t toStart, std::int32_t count) {
        CopyFixtureChannels(store, fromStart, toStart, count, space.lock());
      },
  };
}

std::vector<UserMessage> ProjectModel::AfterClubEdit() {
  std::vector<UserMessage> messages;
  // Sorting and the blackout rebuild come before saving, so the saved club is already sorted.
  club.sortByStart();
  club.rebuildBlackout();
  collect(club.save(GetVar("club_file_name")), messages);
  collect(store.SaveSequences(GetVar("seq_file_name")), messages);
  collect(groups.save(GetVar("groups_file_name")), messages);
  call(hooks.rebuildIcons);
  RebuildIntensityMap();
  return messages;
}
