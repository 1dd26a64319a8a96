#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "library/Stringio.h"
#include "live/LuButton.h"
#include "playback/engine/Seque.h"

inline constexpr std::size_t kCueCells = 32;
// The older panel file kept 20 cue buttons a page.
inline constexpr std::size_t kOlderCueCells = 20;

using CueCaptions = std::array<std::string, kCueCells>;

// Ten pages of 32 cue buttons that share the panel's 32 cue cells.
class LuCueButtons {
 public:
  std::array<std::array<LuButton, kCueCells>, kPanelPages> pages{};

  std::size_t Page() const { return page_; }
  void SetPage(std::size_t page);
  LuButton& At(std::size_t cell) { return pages[page_].at(cell); }
  const LuButton& At(std::size_t cell) const { return pages[page_].at(cell); }

  void ClearAll();
  // The names of the current page's cues. An id whose cue is gone becomes 0; a lit button
  // whose cue is no longer the live one goes dark with the whole set.
  CueCaptions CaptionPage(const LuSeque& store, std::int32_t liveCueNumber);
  PressResult Press(std::size_t cell);
  // 0 empties the button.
  void Assign(std::size_t cell, std::int32_t cueNumber);

  // Stored as the pages alone: the page shown is not stored.
  template <class Self>
  static auto& stored(Self& self) {
    return self.pages;
  }
  // The older layout of 20 buttons a page; the others keep what they hold.
  void ReadOlderLayout(InStream& in);

 private:
  std::size_t page_ = 0;
};
