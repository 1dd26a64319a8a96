/*
 * Keeps one button per stored group, lays the buttons out in columns to fit the panel height, and
 * toggles the icon selection when a button is clicked. Groups store their members as fixture start
 * addresses. fromSelection turns the selected icons into addresses, and iconsOf turns addresses
 * back into icons. Each edit changes the stored groups, rebuilds or extends the buttons, lays them
 * out and saves the groups to file_.
 */
#include "installation/GroupButtons.h"

#include <algorithm>
#include <utility>


namespace {

constexpr int kFirstButtonTop = 35;
constexpr int kButtonPitch = 75;
constexpr int kColumnPitch = 70;
constexpr int kBottomMargin = 10;
constexpr std::uint8_t kNormal = 1;
constexpr std::uint8_t kActive = 3;

}  // namespace

LuGroups::LuGroups(LuStoredGroups& stored, LuIcons& icons, std::filesystem::path file)
    : stored_(stored), icons_(icons), file_(std::move(file)) {}

void LuGroups::setPanelHeight(int height) {
  panelHeight_ = height;
  layoutButtons();
}

// A column always takes at least one button, so a panel too low for any still shows them all.
void LuGroups::layoutButtons() {
  columns = 1;
  fullWidth = kGroupPanelWidth;
  int top = kFirstButtonTop;
  bool columnEmpty = true;
  for (LuGroup& button : buttons) {
    // A button that would end below panelHeight - 10 starts a new column 70 pixels to the right.
    // With panel height 300 and button height 60, tops 35, 110 and 185 fit, and the fourth button
    // opens column 2 at top 35.
    if (!columnEmpty && top + kGroupButtonHeight > panelHeight_ - kBottomMargin) {
      ++columns;
      // One column keeps the group panel's width; two columns give 140, and each further column
      // adds 70.
      fullWidth = kColumnPitch * columns;
      top = kFirstButtonTop;
    }
    button.left = kColumnPitch * (columns - 1);
    button.top = top;
    top += kButtonPitch;
    columnEmpty = false;
  }
}

void LuGroups::rebuildButtons() {
  // Buttons refer to groups by index, so renumbering comes first.
  stored_.renumber();
  buttons.clear();
  for (const LuGrupaBasic& group : stored_.groups) buttons.push_back({group.index});
  expanded = false;
  layoutButtons();
}

Status LuGroups::create(const std::string& name) {
  // Without selected icons, nothing is created, changed or saved.
  if (icons_.selection.empty()) return {};
  stored_.groups.push_back(fromSelection(name));
  stored_.renumber();
  buttons.push_back({stored_.groups.back().index});
  layoutButtons();
  return save();
}

Status LuGroups::rename(std::size_t index, const std::string& name) {
  if (index >= stored_.groups.size()) return {};
  stored_.groups[index].name = name;
  return save();
}

Status LuGroups::remove(std::size_t index) {
  if (index >= stored_.groups.size()) return {};
  stored_.groups.erase(stored_.groups.begin() + static_cast<std::ptrdiff_t>(index));
  rebuildButtons();
  return save();
}

Status LuGroups::moveUp(std::size_t index) {
  if (index == 0 || index >= stored_.groups.size()) return {};
  return swap(index, index - 1);
}

Status LuGroups::moveDown(std::size_t index) {
  // The last group has no place to move down to.
  if (index + 1 >= stored_.groups.size()) return {};
  return swap(index, index + 1);
}

Status LuGroups::swap(std::size_t index, std::size_t other) {
  std::swap(stored_.groups[index], stored_.groups[other]);
  rebuildButtons();
  return save();
}

Status LuGroups::saveMembers(std::size_t index) {
  if (icons_.selection.empty() || index >= stored_.groups.size()) return {};
  LuGrupaBasic& group = stored_.groups[index];
  // The name is kept, while the members and picture are taken from the current selection.
  group = fromSelection(std::move(group.name));
  rebuildButtons();
  return save();
}

LuGrupaBasic LuGroups::fromSelection(std::string name) const {
  LuGrupaBasic group;
  group.name = std::move(name);
  for (const std::size_t icon : icons_.selection) group.members.push_back(icons_.icons[icon].fixture->start);
  const auto first = icons_.firstSelected();
  // The picture comes from the first selected icon's type, when it has one.
  if (first && first->type) group.picture = first->type->picture;
  return group;
}

void LuGroups::click(std::size_t index) {
  if (index >= buttons.size() || static_cast<std::size_t>(buttons[index].index) >= stored_.groups.size()) return;
  const std::vector<std::size_t> groupIcons = iconsOf(stored_.groups[static_cast<std::size_t>(buttons[index].index)]);
  std::vector<std::size_t>& selection = icons_.selection;
  // Clicking an active button removes its group's icons from the selection. Otherwise solo
  // replaces the selection with those icons, and non-solo adds those not yet selected.
  const bool wasActive = buttons[index].state == kActive;
  if (wasActive)
    std::erase_if(selection, [&](std::size_t icon) { return std::ranges::find(groupIcons, icon) != groupIcons.end(); });
  else if (solo)
    selection = groupIcons;
  else
    for (const std::size_t icon : groupIcons)
      if (!icons_.isSelected(icon)) selection.push_back(icon);
  // In solo mode every other button returns to normal, so at most the clicked one is active.
  if (solo)
    for (LuGroup& button : buttons) button.state = kNormal;
  buttons[index].state = wasActive ? kNormal : kActive;
  icons_.refreshStates();
}

// Every icon at each member's address, in member order, each once.
std::vector<std::size_t> LuGroups::iconsOf(const LuGrupaBasic& group) const {
  std::vector<std::size_t> found;
  for (const std::int32_t start : group.members)
    for (std::size_t i = 0; i < icons_.icons.size(); ++i)
      if (icons_.icons[i].fixture->start == start && std::ranges::find(found, i) == found.end()) found.push_back(i);
  return found;
}

Status LuGroups::save() const { return stored_.save(file_); }
