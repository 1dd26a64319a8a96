/*
 * Keeps one icon per fixture, the place where each is drawn, and the selection the manual windows
 * act on. rebuild and setPageSize place the icons from the fixtures' stored positions. Clicks,
 * bands and drags change the selection or the drawn places, and refreshStates recomputes every
 * icon's state from the selection and movement mode. Drawn places reach the fixtures only in
 * endDrag.
 */
#include "installation/Icons.h"

#include <algorithm>

namespace {

std::int64_t clamp64(std::int64_t value, std::int64_t low, std::int64_t high) {
  return std::max(low, std::min(value, high));
}

}  // namespace

void LuIcons::rebuild(const LuClub& club, int iconSizeSetting, int pageCount) {
  size_ = iconSizeFor(iconSizeSetting);
  std::vector<LuDevIcon> fresh;
  fresh.reserve(club.fixtures.size());
  for (const auto& fixture : club.fixtures) {
    // A negative page from a damaged file would name no page either.
    if (fixture->page < 0 || fixture->page >= pageCount) fixture->page = 0;
    LuDevIcon icon{fixture};
    place(icon);
    fresh.push_back(std::move(icon));
  }
  icons = std::move(fresh);
  // Selection indices name positions in the old icon list, so they are dropped with it.
  selection.clear();
  sameType.clear();
  refreshStates();
}

void LuIcons::setPageSize(int width, int height) {
  pageWidth_ = width;
  pageHeight_ = height;
  for (LuDevIcon& icon : icons) place(icon);
}

// The 25/28 and 2/8 pairs keep an icon stored at the very edge clear of it.
void LuIcons::place(LuDevIcon& icon) const {
  const LuClubDevice& fixture = *icon.fixture;
  // For a 600-high page and an 85-high icon, an iconY of 489 is kept, but 490 is drawn at
  // 600-85-28 = 487. Likewise, for 800 wide and 80 wide, an iconX of 717 is kept, but 718 becomes
  // 712.
  icon.top = fixture.iconY < pageHeight_ - size_.height - 25 ? fixture.iconY : pageHeight_ - size_.height - 28;
  icon.left = fixture.iconX < pageWidth_ - size_.width - 2 ? fixture.iconX : pageWidth_ - size_.width - 8;
}

std::shared_ptr<LuClubDevice> LuIcons::firstSelected() const {
  return selection.empty() ? nullptr : icons[selection.front()].fixture;
}

const std::vector<std::size_t>& LuIcons::sameTypeSelection() {
  sameType.clear();
  if (selection.empty()) return sameType;
  const std::int32_t typeId = icons[selection.front()].fixture->typeId;
  for (const std::size_t index : selection)
    if (icons[index].fixture->typeId == typeId) sameType.push_back(index);
  return sameType;
}

bool LuIcons::isSelected(std::size_t icon) const { return std::ranges::find(selection, icon) != selection.end(); }

void LuIcons::click(std::size_t icon, bool ctrl) {
  if (!movement_ && !ctrl) toggle(icon);
}

void LuIcons::toggle(std::size_t icon) {
  if (icon >= icons.size()) return;
  // std::erase returns how many it removed; zero means the icon was not selected, so it is
  // appended instead.
  if (std::erase(selection, icon) == 0) selection.push_back(icon);
  refreshStates();
}

void LuIcons::clearSelection() {
  selection.clear();
  refreshStates();
}

void LuIcons::bandSelect(int page, FloorPoint press, FloorPoint release, bool replace) {
  if (replace) selection.clear();
  if (!movement_) {
    const auto [left, right] = std::minmax(press.x, release.x);
    const auto [top, bottom] = std::minmax(press.y, release.y);
    for (std::size_t i = 0; i < icons.size(); ++i) {
      const LuDevIcon& icon = icons[i];
      // The centre is summed in 64 bits so that an icon near the int limit cannot overflow.
      const std::int64_t x = std::int64_t{icon.left} + size_.width / 2;
      const std::int64_t y = std::int64_t{icon.top} + size_.height / 2;
      // The comparisons are strict, so a centre lying exactly on the band's edge is not taken.
      const bool inside = left < x && x < right && top < y && y < bottom;
      if (inside && icon.fixture->page == page && !isSelected(i)) selection.push_back(i);
    }
  }
  refreshStates();
}

void LuIcons::refreshStates() {
  const auto first = firstSelected();
  for (std::size_t i = 0; i < icons.size(); ++i) {
    LuDevIcon& icon = icons[i];
    if (movement_)
      icon.state = 0;
    else if (!isSelected(i))
      icon.state = 1;
    else
      icon.state = icon.fixture->typeId == first->typeId ? 3 : 2;
  }
}

void LuIcons::setMovementMode(bool on) {
  movement_ = on;
  clearSelection();
}

bool LuIcons::beginDrag(std::size_t icon, bool ctrl) {
  if (icon >= icons.size()) return false;
  if (movement_) {
    icons[icon].dragging = true;
    // dragBy adds the whole offset since the press to this place, so each move starts from where
    // the icon was when pressed.
    dragStart_ = {icons[icon].left, icons[icon].top};
    return true;
  }
  if (!ctrl || !isSelected(icon)) return false;
  for (const std::size_t index : selection) icons[index].dragging = true;
  // Offsets are cumulative since the press, and dragBy moves only by the part not yet applied:
  // offsets (5,0) then (12,0) move by 5, then 7. A refused move leaves dragApplied_ as it was, so
  // the next move tries the full remainder again.
  dragApplied_ = {};
  return true;
}

void LuIcons::dragBy(FloorPoint offset) {
  if (!movement_) {
    if (moveSelectedBy(offset.x - dragApplied_.x, offset.y - dragApplied_.y)) dragApplied_ = offset;
    return;
  }
  for (LuDevIcon& icon : icons)
    if (icon.dragging) moveAloneTo(icon, std::int64_t{dragStart_.x} + offset.x, std::int64_t{dragStart_.y} + offset.y);
}

void LuIcons::moveAloneTo(LuDevIcon& icon, std::int64_t left, std::int64_t top) const {
  // std::max with 0 keeps the upper bound at or above the lower one, so an icon larger than the
  // page is pinned at 0.
  icon.left = static_cast<int>(clamp64(left, 0, std::max(pageWidth_ - size_.width, 0)));
  icon.top = static_cast<int>(clamp64(top, 0, std::max(pageHeight_ - size_.height, 0)));
}

void LuIcons::endDrag() {
  for (LuDevIcon& icon : icons) {
    if (!icon.dragging) continue;
    icon.dragging = false;
    // Only the icons dragged in this drag are written back; a place set by setPageSize stays
    // unstored.
    icon.fixture->iconX = icon.left;
    icon.fixture->iconY = icon.top;
  }
}

bool LuIcons::moveSelectedBy(int dx, int dy) {
  // Every selected icon is checked before any is moved, so the selection moves together or not at
  // all.
  for (const std::size_t index : selection)
    if (!insidePage(std::int64_t{icons[index].left} + dx, std::int64_t{icons[index].top} + dy)) return false;
  for (const std::size_t index : selection) {
    icons[index].left += dx;
    icons[index].top += dy;
  }
  return true;
}

bool LuIcons::insidePage(std::int64_t left, std::int64_t top) const {
  return left >= 0 && top >= 0 && left + size_.width <= pageWidth_ && top + size_.height <= pageHeight_;
}
