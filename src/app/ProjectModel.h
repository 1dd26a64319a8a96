#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ProjectConfig.h"
#include "app/Settings.h"
#include "common/UserMessage.h"
#include "installation/ChannelDataEdits.h"
#include "installation/Club.h"
#include "installation/Groups.h"
#include "library/Library.h"
#include "live/Panel.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"
#include "playback/generators/PanTiltGen.h"

// What the main window owns of the project, built in this order, and the moves of the whole
// model to and from the working folder named by the path table. The window fills the hooks.
class ProjectModel {
 public:
  struct WindowHooks {
    std::function<void()> clearIcons;
    std::function<void()> closeEditors;
    std::function<void()> rebuildIcons;
    std::function<std::string(std::string_view)> translate;
  };

  explicit ProjectModel(Settings userSettings);

  // Creates the working folder and copies the default library and generators into it; fails
  // when a default file cannot be copied (the folder is left as far as it got).
  Status PrepareProjectFolder() const;
  // Loads every file of the working folder; a message for each file a reader rejected.
  std::vector<UserMessage> ReloadProject();
  // Every file but the library, in the program's order; a message for each file not written.
  std::vector<UserMessage> SaveProjectFiles();
  void RebuildIntensityMap();
  // After the library editor: the library sorted and saved, the icons and intensity channels
  // rebuilt.
  std::vector<UserMessage> AfterLibraryEdit();
  // What the club editor's patch changes do to the stored sequences, under the space's lock.
  ChannelDataEdits ClubChannelEdits();
  // After the club editor: the club sorted by start address, its blackout pairs rebuilt; club,
  // sequences and groups saved; icons and intensity channels rebuilt.
  std::vector<UserMessage> AfterClubEdit();

  LuLibrary library;
  LuClub club;
  LuStoredGroups groups;
  LuGenList generators;
  LuSeque store;
  LuDmxSpace space;
  ProjectConfig config;
  LuPanel panel{store, space, config.zoneNames};
  Settings settings;
  WindowHooks hooks;

 private:
  void resetLiveOutput();
  void swapStore(LuSeque& loaded);
};
