/*
 * Builds the demo's installation from club.json and groups.json against the fixture types of a
 * loaded library. Each fixture entry expands into one or more patched fixtures, and each group
 * entry into a named list of fixtures already installed. Two maps, one of fixture names and one of
 * group names, share one namespace. They let select turn source names into fixture selections for
 * the sequence builder. Fixtures are read before groups because groups resolve their members
 * through select. The club and groups documents are rebuilt from the stored objects.
 */
#include "datagen/Rig.h"

#include <algorithm>
#include <array>

#include "datagen/Sources.h"

namespace {

// Each entry of a list under key; the list may be left out.
template <class Visit>
void forEachEntry(const Json& document, const char* key, Visit visit) {
  // A missing list is allowed. Any other top-level key is rejected by finish.
  SourceObject top(document, "");
  const Json* list = top.find(key);
  top.finish();
  if (!list) return;
  if (!list->is_array()) failAt(top.at(key), "expected an array");
  // Each entry's path looks like "fixtures[2]", so errors point at the entry.
  for (std::size_t i = 0; i < list->size(); ++i) visit((*list)[i], top.at(key) + "[" + std::to_string(i) + "]");
}

}  // namespace

Rig::Rig(const std::filesystem::path& libraryFile, const std::filesystem::path& demo) {
  // Loaded first, since install looks up types by name among its devices.
  library_.load(libraryFile);
  const std::filesystem::path club = demo / "club.json";
  const Json fixtures = readSourceJson(club);
  inSource(club, [&] {
    forEachEntry(fixtures, "fixtures", [&](const Json& entry, const std::string& where) { install(entry, where); });
  });
  const std::filesystem::path groups = demo / "groups.json";
  const Json groupList = readSourceJson(groups);
  inSource(groups, [&] {
    forEachEntry(groupList, "groups", [&](const Json& entry, const std::string& where) { addGroup(entry, where); });
  });
}

// Several fixtures of one entry are named "name 1", "name 2" ... on consecutive addresses, their
// icons a step apart.
void Rig::install(const Json& entry, const std::string& where) {
  SourceObject source(entry, where);
  std::string typeName, name;
  std::int32_t count = 1, start = 1, page = 0, iconX = 0, iconY = 0;
  // By default successive icons are 90 apart horizontally and at the same height.
  std::array<std::int32_t, 2> iconStep{90, 0};
  bool panInvert = false, tiltInvert = false, panTiltSwap = false;
  source.required("type", typeName);
  source.required("name", name);
  source.optional("count", count);
  source.required("start", start);
  source.optional("page", page);
  source.optional("iconX", iconX);
  source.optional("iconY", iconY);
  source.optional("iconStep", iconStep);
  source.optional("panInvert", panInvert);
  source.optional("tiltInvert", tiltInvert);
  source.optional("panTiltSwap", panTiltSwap);
  source.finish();

  const auto type = std::find_if(library_.devices.begin(), library_.devices.end(),
                                 [&](const auto& device) { return device->name == typeName; });
  if (type == library_.devices.end()) failAt(source.at("type"), "no fixture type \"" + typeName + "\"");
  // count is bounded before the loop, so the name suffixes and the address arithmetic below stay
  // small.
  if (count < 1 || count > kDmxChannels) failAt(source.at("count"), "expected 1 to 1024");
  const std::int32_t channels = (*type)->channelCount();
  for (std::int32_t i = 0; i < count; ++i) {
    LuClubDevice fixture = LuClubDevice::ofType(*type);
    fixture.name = count == 1 ? name : name + " " + std::to_string(i + 1);
    // Computed in 64 bits so start + i * channels cannot overflow. For example, start 1 with
    // 12-channel fixtures puts the third fixture (i = 2) at 25.
    const std::int64_t first = std::int64_t{start} + std::int64_t{i} * channels;
    // Every fixture must lie wholly within 1 to kDmxChannels and on a range the club reports as
    // free. An overlap with an earlier fixture fails here.
    if (first < 1 || first + channels - 1 > kDmxChannels ||
        !club_.isRangeFree(true, 0, static_cast<std::int32_t>(first), channels))
      failAt(source.at("start"),
             fixture.name + " at " + std::to_string(first) + " overlaps another fixture or crosses a universe");
    fixture.start = static_cast<std::int32_t>(first);
    fixture.page = page;
    // With iconX 100 and the default step, the third fixture's icon sits at 280.
    fixture.iconX = iconX + i * iconStep[0];
    fixture.iconY = iconY + i * iconStep[1];
    fixture.panInvert = panInvert;
    fixture.tiltInvert = tiltInvert;
    fixture.panTiltSwap = panTiltSwap;
    const auto installed = std::make_shared<LuClubDevice>(std::move(fixture));
    // Fixture names must be unique across all entries. For example, an entry named "Spot" with
    // count 2 clashes with another fixture named "Spot 1".
    if (!fixtures_.emplace(installed->name, installed).second)
      failAt(source.at("name"), "\"" + installed->name + "\" names another fixture too");
    club_.fixtures.push_back(installed);
  }
}

// Group names must differ from every fixture and from earlier groups, so a name in select means
// one thing. Members may name earlier groups, which select flattens into their fixtures.
void Rig::addGroup(const Json& entry, const std::string& where) {
  SourceObject source(entry, where);
  LuGrupaBasic group;
  source.required("name", group.name);
  const Json* members = source.find("members");
  source.finish();
  if (!members) failAt(source.at("members"), "missing");
  if (fixtures_.contains(group.name) || groupMembers_.contains(group.name))
    failAt(source.at("name"), "\"" + group.name + "\" names a fixture or another group");
  FixtureSelection selection = select(*members, source.at("members"));
  // As the main window makes a group: the picture of the first member's type.
  group.picture = selection.front()->type->picture;
  // Members are stored by their start addresses, in selection order.
  for (const auto& fixture : selection) group.members.push_back(fixture->start);
  groupMembers_.emplace(group.name, std::move(selection));
  groups_.groups.push_back(std::move(group));
}

FixtureSelection Rig::select(const Json& names, const std::string& where) const {
  // A single name is treated as a one-item list. The error path gets an index only when the source
  // gave a list.
  const Json list = names.is_array() ? names : Json::array({names});
  FixtureSelection selection;
  const auto add = [&](const std::shared_ptr<LuClubDevice>& fixture) {
    // Duplicates are dropped and each fixture keeps its first position. For example, ["A", "G"]
    // with G holding A and B gives A, B.
    if (std::find(selection.begin(), selection.end(), fixture) == selection.end()) selection.push_back(fixture);
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = names.is_array() ? where + "[" + std::to_string(i) + "]" : where;
    if (!list[i].is_string()) failAt(at, "expected the name of a fixture or a group");
    const std::string name = list[i].get<std::string>();
    if (const auto fixture = fixtures_.find(name); fixture != fixtures_.end())
      add(fixture->second);
    else if (const auto group = groupMembers_.find(name); group != groupMembers_.end())
      std::for_each(group->second.begin(), group->second.end(), add);
    else
      failAt(at, "no fixture or group named \"" + name + "\"");
  }
  // Only an empty list reaches here, since every name that resolves adds at least one fixture.
  if (selection.empty()) failAt(where, "names no fixture");
  return selection;
}

Json Rig::clubDocument() const {
  Json fixtures = Json::array();
  // Fixtures are written in install order.
  for (const auto& fixture : club_.fixtures) fixtures.push_back(toJson(*fixture));
  return Json{{"kind", "club"}, {"fixtures", std::move(fixtures)}};
}

Json Rig::groupsDocument() const { return Json{{"kind", "groups"}, {"groups", toJson(groups_.groups)}}; }
