/*
 * Keeps the cue buttons' pages and the page shown. It checks them against the cue store when
 * captioning and lights one button over all pages through pressExclusive.
 */
#include "live/LuCueButtons.h"

#include "live/StoreLookup.h"

void LuCueButtons::SetPage(std::size_t page) {
  // A page past the last is ignored, so the page shown stays as it was.
  if (page < kPanelPages) page_ = page;
}

void LuCueButtons::ClearAll() {
  for (auto& page : pages)
    for (LuButton& button : page) button.Clear();
}

CueCaptions LuCueButtons::CaptionPage(const LuSeque& store, std::int32_t liveCueNumber) {
  CueCaptions captions;
  for (std::size_t cell = 0; cell < kCueCells; ++cell) {
    LuButton& button = pages[page_][cell];
    const LuCue* cue = findStoredCue(store, button.id);
    if (cue) {
      captions[cell] = cue->name;
    } else {
      // A stale id is emptied in place, so later presses and captions treat the cell as empty.
      button.id = 0;
    }
    // ClearAll runs over all ten pages, so one stale lit button on this page darkens every cue
    // button.
    if (button.IsActive() && (button.Empty() || button.id != liveCueNumber)) ClearAll();
  }
  return captions;
}

PressResult LuCueButtons::Press(std::size_t cell) {
  if (cell >= kCueCells) return {};
  return pressExclusive(pages, pages[page_][cell]);
}

void LuCueButtons::Assign(std::size_t cell, std::int32_t cueNumber) {
  if (cell < kCueCells) pages[page_][cell].id = cueNumber;
}

void LuCueButtons::ReadOlderLayout(InStream& in) {
  // Only the first 20 cells of each page are read, page by page; cells 20 to 31 keep their
  // contents.
  for (auto& page : pages)
    for (std::size_t cell = 0; cell < kOlderCueCells; ++cell) page[cell].Read(in);
}
