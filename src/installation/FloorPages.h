#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/UserMessage.h"

class LuClub;

inline constexpr std::size_t kMaxFloorPages = 10;

// The floor pages as the "Pages" window edits them: their captions and the fixtures on them.
class LuFloorPages {
 public:
  LuFloorPages(std::vector<std::string>& captions, LuClub& club) : captions_(captions), club_(club) {}

  std::size_t count() const { return captions_.size(); }
  // A page captioned "New page " and the next number of this run; false when the pages are full.
  bool add();
  // Refused silently for the last page left, and with a warning while fixtures are on the page;
  // the fixtures of the pages after it move down one page.
  std::optional<UserMessage> remove(std::size_t page);
  std::size_t fixturesOn(std::size_t page) const;

 private:
  std::vector<std::string>& captions_;
  LuClub& club_;
};
