#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "library/Stringio.h"
#include "live/LuButton.h"
#include "playback/engine/Seque.h"

inline constexpr std::size_t kZoneRows = 8;
// The older panel file kept the first 50 buttons of a zone, in page order.
inline constexpr std::size_t kOlderZoneButtons = 50;

struct ZoneCaptions {
  char pageLetter = 'A';
  std::array<std::string, kZoneRows> names;

  bool operator==(const ZoneCaptions&) const = default;
};

// One zone of the panel: ten pages of eight sequence buttons that share the zone's cells.
class LuSeqButtons {
 public:
  std::array<std::array<LuButton, kZoneRows>, kPanelPages> pages{};

  std::size_t Page() const { return page_; }
  void SetPage(std::size_t page);
  LuButton& At(std::size_t row) { return pages[page_].at(row); }
  const LuButton& At(std::size_t row) const { return pages[page_].at(row); }

  // The page letter and the names of the current page's sequences; an id whose sequence is
  // gone becomes 0.
  ZoneCaptions DrawPage(const LuSeque& store);
  void ClearAll();
  PressResult Press(std::size_t row);
  // 0 empties the button; either way it starts again without flash and music.
  void Assign(std::size_t row, std::int32_t sequenceNumber);
  // Buttons naming a sequence that exists.
  std::int32_t AssignedCount(const LuSeque& store) const;

  // Stored as the pages alone: the page shown is not stored.
  template <class Self>
  static auto& stored(Self& self) {
    return self.pages;
  }
  // The older layout, only the first 50 buttons; the others keep what they hold.
  void ReadOlderLayout(InStream& in);

 private:
  std::size_t page_ = 0;
};
