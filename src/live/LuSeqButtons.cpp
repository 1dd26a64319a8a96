/*
 * Keeps one zone's pages of sequence buttons and the page shown. DrawPage checks the shown page
 * against the sequence store, and a press lights one button over all pages through pressExclusive.
 */
#include "live/LuSeqButtons.h"

#include "live/StoreLookup.h"

void LuSeqButtons::SetPage(std::size_t page) {
  if (page < kPanelPages) page_ = page;
}

ZoneCaptions LuSeqButtons::DrawPage(const LuSeque& store) {
  ZoneCaptions captions;
  // Pages 0 to 9 show as the letters A to J.
  captions.pageLetter = static_cast<char>('A' + page_);
  for (std::size_t row = 0; row < kZoneRows; ++row) {
    LuButton& button = pages[page_][row];
    const auto sequence = findStoredSequence(store, button.id);
    if (sequence) {
      captions.names[row] = sequence->name;
    } else {
      // A button whose sequence is gone is emptied and unlit. Its flash and music settings stay
      // until Assign resets them.
      button.id = 0;
      button.Clear();
    }
  }
  return captions;
}

void LuSeqButtons::ClearAll() {
  for (auto& page : pages)
    for (LuButton& button : page) button.Clear();
}

PressResult LuSeqButtons::Press(std::size_t row) {
  if (row >= kZoneRows) return {};
  return pressExclusive(pages, pages[page_][row]);
}

void LuSeqButtons::Assign(std::size_t row, std::int32_t sequenceNumber) {
  if (row >= kZoneRows) return;
  LuButton& button = pages[page_][row];
  button.id = sequenceNumber;
  button.flash = 0;
  button.musicBits = 0;
}

std::int32_t LuSeqButtons::AssignedCount(const LuSeque& store) const {
  std::int32_t count = 0;
  for (const auto& page : pages)
    for (const LuButton& button : page)
      if (findStoredSequence(store, button.id)) ++count;
  return count;
}

void LuSeqButtons::ReadOlderLayout(InStream& in) {
  // The 50 buttons run in page order. For example, k = 19 goes to page 2, row 3, and the last, k =
  // 49, goes to page 6, row 1.
  for (std::size_t k = 0; k < kOlderZoneButtons; ++k) pages[k / kZoneRows][k % kZoneRows].Read(in);
}
