#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "installation/Club.h"
#include "library/Library.h"
#include "library/LibraryCommands.h"

// The club's count of fixtures of a type, as the library window asks it.
inline LuLibraryCommands::FixturesOfType fixturesIn(const LuClub& club) {
  return [&club](std::int32_t typeId) { return club.countOfTypeId(typeId); };
}

// The names of the library's types in its order.
inline std::vector<std::string> namesOf(const LuLibrary& library) {
  std::vector<std::string> names;
  for (const auto& device : library.devices) names.push_back(device->name);
  return names;
}
