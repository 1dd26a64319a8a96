#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/UserMessage.h"
#include "installation/AddressSwitches.h"
#include "installation/ChannelDataEdits.h"
#include "installation/Club.h"
#include "installation/ClubGrid.h"
#include "installation/ClubMap.h"
#include "installation/Groups.h"
#include "installation/InstallDialog.h"
#include "installation/InstallMemory.h"
#include "library/Library.h"

// The club editor: installs, edits, copies and removes fixtures, each change applied to the club
// at once together with what it means for the sequences' channel data and the groups. Sorting,
// saving and rebuilding after it closes are its caller's.
class LuClubEditor {
 public:
  struct Context {
    LuClub& club;
    const LuLibrary& library;
    LuStoredGroups& groups;
    const std::vector<std::string>& pageCaptions;
    const IconArea& iconArea;
    LuInstallMemory& memory;
    ChannelDataEdits channelData;
  };

  // Opening restarts the icon layout of new fixtures and the remembered type and page.
  explicit LuClubEditor(Context context);

  // The grid's rows; the club's blackout pairs are rebuilt with every refill.
  std::vector<ClubGridRow> refill();
  ClubMap map() const { return clubMap(club_, selected_); }
  // The switches of the selected fixture's start address; all off without a selection.
  std::array<bool, kAddressSwitches> switches() const;

  std::optional<std::size_t> selected() const { return selected_; }
  // A row past the fixtures selects nothing. Another fixture's copies are numbered from 1.
  void select(std::optional<std::size_t> row);
  // A press in the grid numbers the next copies from 1 again.
  void gridPressed() { copyCounter_ = 1; }
  int copyCounter() const { return copyCounter_; }

  // Only fixtures whose type has pan/tilt take the flags.
  void setPanTiltFlag(std::size_t row, int column, bool on);

  // Nothing when the library holds no type.
  std::optional<LuInstallDialog> newFixtureDialog() const;
  // Installs count copies of the template from the remembered address; the last row is selected.
  // Returns how many fitted.
  int install(const LuClubDevice& templ, int firstNumber, int count);
  // Nothing without a selection.
  std::optional<LuInstallDialog> propertiesDialog() const;
  // The selected fixture takes the edit; a new start address carries its channel data and group
  // memberships along.
  void applyProperties(const LuClubDevice& edited);
  // The question to ask before removing the selected fixture; nothing without a selection.
  std::optional<UserMessage> removeQuestion() const;
  // Removes the selected fixture with its channel data and group memberships.
  void removeSelected();
  // Installs a copy of the selected fixture, named with the copy counter, at the first free
  // address, with its channel data; false when there is no selection or no room.
  bool copySelected();

 private:
  LuClubDevice* selectedFixture() const;

  LuClub& club_;
  const LuLibrary& library_;
  LuStoredGroups& groups_;
  const std::vector<std::string>& pageCaptions_;
  const IconArea& iconArea_;
  LuInstallMemory& memory_;
  ChannelDataEdits channelData_;
  std::optional<std::size_t> selected_;
  int copyCounter_ = 1;
};
