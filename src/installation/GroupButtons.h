#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/Expected.h"
#include "installation/Groups.h"
#include "installation/Icons.h"

inline constexpr int kGroupButtonWidth = 60;
inline constexpr int kGroupButtonHeight = 65;
inline constexpr int kGroupPanelWidth = 65;

// The button of one stored group in the group panel.
struct LuGroup {
  std::int32_t index = 0;  // the stored group it shows
  std::uint8_t state = 1;  // 1 normal, 3 active
  int left = 0;            // inside the group panel
  int top = 0;
};

// The group panel over the stored groups: clicking a button selects the group's fixtures, and
// every command on a group saves the groups file at once.
class LuGroups {
 public:
  // file is where the group commands save the stored groups.
  LuGroups(LuStoredGroups& stored, LuIcons& icons, std::filesystem::path file);

  bool solo = false;
  bool expanded = false;
  std::int32_t fullWidth = kGroupPanelWidth;
  std::int32_t columns = 1;
  std::int32_t menuGroup = -1;  // the group last right-clicked
  std::vector<LuGroup> buttons;

  const LuStoredGroups& stored() const { return stored_; }
  // The panel's width as shown: collapsed, or expanded to every column.
  int panelWidth() const { return expanded ? fullWidth : kGroupPanelWidth; }
  // Lays the buttons out again for a panel of this height.
  void setPanelHeight(int height);

  // Each command fails with a message when the groups file could not be written.
  // Nothing happens with an empty selection.
  Status create(const std::string& name);
  Status rename(std::size_t index, const std::string& name);
  Status remove(std::size_t index);
  Status moveUp(std::size_t index);
  Status moveDown(std::size_t index);
  // The group takes the selection as its members; nothing happens with an empty selection.
  Status saveMembers(std::size_t index);
  // Selects or deselects the group's fixtures as "Solo" or "Multi" asks.
  void click(std::size_t index);
  // New buttons, all normal, for the stored groups; the panel collapses.
  void rebuildButtons();

 private:
  void layoutButtons();
  std::vector<std::size_t> iconsOf(const LuGrupaBasic& group) const;
  LuGrupaBasic fromSelection(std::string name) const;
  Status swap(std::size_t index, std::size_t other);
  Status save() const;

  LuStoredGroups& stored_;
  LuIcons& icons_;
  std::filesystem::path file_;
  int panelHeight_ = 0;
};
