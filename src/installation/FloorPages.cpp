/*
 * Edits the caption list in place and, when a page is removed, keeps the fixtures' page indices
 * matched to it.
 */
#include "installation/FloorPages.h"

#include <algorithm>

#include "common/Language.h"
#include "installation/Club.h"

namespace {

// Counts the pages added since the program started.
int nextNewPageNumber = 1;

}  // namespace

bool LuFloorPages::add() {
  if (captions_.size() >= kMaxFloorPages) return false;
  // The number keeps rising across removals, so the captions of added pages do not repeat within a
  // run.
  captions_.push_back(Translate("New page ") + std::to_string(nextNewPageNumber++));
  return true;
}

std::optional<UserMessage> LuFloorPages::remove(std::size_t page) {
  if (captions_.size() <= 1 || page >= captions_.size()) return std::nullopt;
  if (fixturesOn(page) > 0)
    return UserMessage{
        MessageKind::Warning, {{"The device installed in the club can't be deleted!!!", true}}, ButtonOk};
  // Fixtures on later pages shift down to keep their caption: removing page 1 moves page 3 to page
  // 2.
  for (const auto& fixture : club_.fixtures)
    if (fixture->page > static_cast<std::int64_t>(page)) --fixture->page;
  captions_.erase(captions_.begin() + static_cast<std::ptrdiff_t>(page));
  return std::nullopt;
}

std::size_t LuFloorPages::fixturesOn(std::size_t page) const {
  return static_cast<std::size_t>(std::ranges::count_if(
      club_.fixtures, [page](const auto& fixture) { return fixture->page == static_cast<std::int64_t>(page); }));
}
