#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "installation/Club.h"
#include "installation/IconSize.h"

// A point on a floor page, in the icons' coordinates.
struct FloorPoint {
  int x = 0;
  int y = 0;
};

// The icon of one installed fixture on its floor page.
struct LuDevIcon {
  std::shared_ptr<LuClubDevice> fixture;
  bool dragging = false;
  // 0 icons movement mode, 1 not selected, 2 selected of another type than the first selected
  // fixture, 3 selected of the same type.
  std::uint8_t state = 1;
  // Where the icon is drawn; differs from the fixture's iconX/iconY when that lies too far right
  // or down, and reaches the fixture only when a drag ends.
  int left = 0;
  int top = 0;
};

// The fixture icons of the floor pages and the selection the manual control windows act on.
class LuIcons {
 public:
  std::vector<LuDevIcon> icons;        // one per installed fixture, in the club's order
  std::vector<std::size_t> selection;  // indices into icons, in the order they were selected
  std::vector<std::size_t> sameType;   // derived by sameTypeSelection

  // One icon per fixture, nothing selected. A fixture whose page does not exist moves to page 0.
  void rebuild(const LuClub& club, int iconSizeSetting, int pageCount);
  // Places every icon again for a page of this size.
  void setPageSize(int width, int height);
  const IconSize& size() const { return size_; }

  // The fixture of the first selected icon, or none.
  std::shared_ptr<LuClubDevice> firstSelected() const;
  // The selected icons of the first selected fixture's type id, in selection order.
  const std::vector<std::size_t>& sameTypeSelection();
  bool isSelected(std::size_t icon) const;

  // A left click on an icon: toggles it unless icons movement mode is on or Ctrl is held.
  void click(std::size_t icon, bool ctrl);
  void toggle(std::size_t icon);
  void clearSelection();
  // Appends the icons of the page whose centre lies inside the band, in either direction;
  // replace clears the selection first. Nothing is appended in icons movement mode.
  void bandSelect(int page, FloorPoint press, FloorPoint release, bool replace);
  void refreshStates();

  bool movementMode() const { return movement_; }
  // Either way the selection is cleared.
  void setMovementMode(bool on);

  // A left-button press on an icon: in icons movement mode that icon is dragged alone; otherwise,
  // with Ctrl held on a selected icon, the whole selection. False when no drag starts.
  bool beginDrag(std::size_t icon, bool ctrl);
  // The mouse has moved by offset since the press.
  void dragBy(FloorPoint offset);
  // Stores the dragged icons' places in their fixtures.
  void endDrag();
  // Refused, leaving every icon where it is, when any selected icon would leave its page.
  bool moveSelectedBy(int dx, int dy);

 private:
  void place(LuDevIcon& icon) const;
  bool insidePage(std::int64_t left, std::int64_t top) const;
  void moveAloneTo(LuDevIcon& icon, std::int64_t left, std::int64_t top) const;

  IconSize size_ = iconSizeFor(1);
  int pageWidth_ = 0;
  int pageHeight_ = 0;
  bool movement_ = false;
  FloorPoint dragStart_;    // the lone icon's place at the press
  FloorPoint dragApplied_;  // how far the selection has followed the mouse
};
