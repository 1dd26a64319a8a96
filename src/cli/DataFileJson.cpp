/*
 * Converts the binary data files to and from JSON. The kKinds table ties each kind to its name,
 * file tag and a dump and pack function. dumpDataFile dispatches on the kind it is given, while
 * packDataFile takes the kind from the JSON's "kind" field. Pack functions read fields through
 * TopLevel, which throws JsonError on unknown keys, and then serialize the rebuilt object.
 */
#include "cli/DataFileJson.h"

#include <algorithm>
#include <array>

#include "installation/Club.h"
#include "installation/Groups.h"
#include "library/Device.h"
#include "library/Library.h"
#include "live/PanelFile.h"
#include "playback/engine/Seque.h"
#include "playback/generators/PanTiltGen.h"

namespace {

// The top-level fields of a JSON file: reads the known ones, rejects the others. A dump's
// "hasHeader" and "version" are accepted and ignored: pack writes the current form.
class TopLevel {
 public:
  // "kind" and "hasHeader" are always read so they are not reported as unknown. "version" is read
  // only for kinds whose dump writes it.
  TopLevel(const Json& json, bool hasVersion) : reader_(json, "") {
    reader_("kind", kind_);
    reader_("hasHeader", hasHeader_);
    if (hasVersion) reader_("version", version_);
  }

  template <class Field>
  void operator()(const char* key, Field& field, const Stored& stored = {}) {
    reader_(key, field, stored);
  }
  // Must come after every field has been read, or fields not yet read count as unknown.
  void finish() const { reader_.rejectUnknownKeys(); }

 private:
  JsonReader reader_;
  std::string kind_;
  bool hasHeader_ = true;
  std::int32_t version_ = 1;
};

Json header(const char* kind, bool hasHeader) { return Json{{"kind", kind}, {"hasHeader", hasHeader}}; }

Json dumpLibrary(std::span<const std::uint8_t> bytes) {
  const LibraryFile file = LibraryFile::read(bytes);
  Json json = header("library", file.hasHeader);
  // A file without a stored last id dumps 0.
  json["lastId"] = file.lastId.value_or(0);
  json["devices"] = toJson(file.devices);
  return json;
}

Bytes packLibrary(const Json& json) {
  TopLevel top(json, false);
  LuLibrary library;
  std::vector<LuDevice> devices;
  top("lastId", library.lastId);
  top("devices", devices);
  top.finish();
  // The library keeps shared pointers, so each parsed device is moved into one.
  for (LuDevice& device : devices) library.devices.push_back(std::make_shared<LuDevice>(std::move(device)));
  return library.toBytes();
}

Json dumpDev(std::span<const std::uint8_t> bytes) {
  const DeviceFile file = DeviceFile::read(bytes);
  Json json = header("dev", file.hasHeader);
  json["devices"] = Json::array({toJson(file.device)});
  return json;
}

Bytes packDev(const Json& json) {
  TopLevel top(json, false);
  std::vector<LuDevice> devices;
  top("devices", devices);
  top.finish();
  // The JSON keeps the list form of the dump, but packing needs exactly one entry.
  if (devices.size() != 1) throw JsonError(".devices: a device file holds exactly one device");
  return deviceFileBytes(devices.front());
}

Json dumpClub(std::span<const std::uint8_t> bytes) {
  const ClubFile file = ClubFile::read(bytes);
  Json json = header("club", file.hasHeader);
  json["version"] = file.version;
  json["fixtures"] = toJson(file.fixtures);
  return json;
}

Bytes packClub(const Json& json) {
  TopLevel top(json, true);
  std::vector<LuClubDevice> fixtures;
  top("fixtures", fixtures);
  top.finish();
  LuClub club;
  for (LuClubDevice& fixture : fixtures) club.fixtures.push_back(std::make_shared<LuClubDevice>(std::move(fixture)));
  return club.toBytes();
}

Json dumpGroups(std::span<const std::uint8_t> bytes) {
  const GroupsFile file = GroupsFile::read(bytes);
  Json json = header("groups", file.hasHeader);
  json["version"] = file.version;
  json["groups"] = toJson(file.groups);
  return json;
}

Bytes packGroups(const Json& json) {
  TopLevel top(json, true);
  LuStoredGroups groups;
  top("groups", groups.groups);
  top.finish();
  return groups.toBytes();
}

// cues.qv7 and sequences.qv7: a list version, the next number to give and the records.
template <class File, std::int32_t File::*Next, auto List>
Json dumpNumbered(std::span<const std::uint8_t> bytes, const char* kind, const char* nextKey, const char* listKey) {
  // Next and List are member pointers; for cues they name CuesFile::nextCueNumber and
  // CuesFile::cues.
  const File file = File::read(bytes);
  Json json = header(kind, file.hasHeader);
  json["version"] = file.version;
  json[nextKey] = file.*Next;
  json[listKey] = toJson(file.*List);
  return json;
}

template <class File, std::int32_t File::*Next, auto List>
Bytes packNumbered(const Json& json, const char* nextKey, const char* listKey) {
  TopLevel top(json, true);
  File file;
  // The same keys the dump wrote are read back into a default-built file.
  top(nextKey, file.*Next);
  top(listKey, file.*List);
  top.finish();
  return file.toBytes();
}

Json dumpCues(std::span<const std::uint8_t> bytes) {
  return dumpNumbered<CuesFile, &CuesFile::nextCueNumber, &CuesFile::cues>(bytes, "cues", "nextCueNumber", "cues");
}

Bytes packCues(const Json& json) {
  return packNumbered<CuesFile, &CuesFile::nextCueNumber, &CuesFile::cues>(json, "nextCueNumber", "cues");
}

Json dumpSequences(std::span<const std::uint8_t> bytes) {
  return dumpNumbered<SequencesFile, &SequencesFile::nextSequenceNumber, &SequencesFile::sequences>(
      bytes, "sequences", "nextSequenceNumber", "sequences");
}

Bytes packSequences(const Json& json) {
  return packNumbered<SequencesFile, &SequencesFile::nextSequenceNumber, &SequencesFile::sequences>(
      json, "nextSequenceNumber", "sequences");
}

// A file too short to hold the tag loads as no presets.
Json dumpGenerators(std::span<const std::uint8_t> bytes) {
  const std::optional<LuGenList> list = LuGenList::FromBytes(bytes);
  const LuGenList shown = list.value_or(LuGenList{});
  // hasHeader shows whether the bytes parsed; a failed parse dumps an empty list.
  Json json = header("generators", list.has_value());
  // Writes the current record version, not one read from the file.
  json["version"] = LuGenList::recordVersion;
  JsonWriter writer{json};
  // The same fields routine writes the JSON here and reads it in packGenerators via TopLevel, so
  // both directions use one field list.
  LuGenList::fields(shown, writer);
  return json;
}

Bytes packGenerators(const Json& json) {
  TopLevel top(json, true);
  LuGenList list;
  LuGenList::fields(list, top);
  top.finish();
  return list.toBytes();
}

// Buttons a legacy file does not cover show as empty, as in a panel that loads it first.
Json dumpPanel(std::span<const std::uint8_t> bytes) {
  PanelButtons panel;
  // Read fills the panel's buttons and returns the file's header for the top-level fields.
  const PanelFileHeader file = panel.Read(bytes);
  Json json = header("panel", file.hasHeader);
  json["version"] = file.version;
  JsonWriter writer{json};
  PanelButtons::fields(panel, writer);
  return json;
}

Bytes packPanel(const Json& json) {
  TopLevel top(json, true);
  PanelButtons panel;
  // As with generators, the shared fields routine keeps pack and dump on the same keys.
  PanelButtons::fields(panel, top);
  top.finish();
  return panel.toBytes();
}

struct KindInfo {
  DataFileKind kind;
  const char* name;
  const char* tag;
  Json (*dump)(std::span<const std::uint8_t>);
  Bytes (*pack)(const Json&);
};

// The order sets dataFileKindOf's result when tags could both match, since the first match wins,
// and the order of dataFileKindNames.
constexpr std::array<KindInfo, 8> kKinds = {{
    {DataFileKind::Library, "library", kLibraryFileTag, dumpLibrary, packLibrary},
    {DataFileKind::Dev, "dev", kDeviceFileTag, dumpDev, packDev},
    {DataFileKind::Club, "club", kClubFileTag, dumpClub, packClub},
    {DataFileKind::Groups, "groups", kGroupsFileTag, dumpGroups, packGroups},
    {DataFileKind::Cues, "cues", kCuesFileTag, dumpCues, packCues},
    {DataFileKind::Sequences, "sequences", kSequencesFileTag, dumpSequences, packSequences},
    {DataFileKind::Generators, "generators", kGeneratorsFileTag, dumpGenerators, packGenerators},
    {DataFileKind::Panel, "panel", kPanelFileTag, dumpPanel, packPanel},
}};

// The kind must have a row in kKinds, since the find result is dereferenced without a check.
const KindInfo& infoOf(DataFileKind kind) {
  return *std::find_if(kKinds.begin(), kKinds.end(), [kind](const KindInfo& info) { return info.kind == kind; });
}

}  // namespace

std::optional<DataFileKind> dataFileKindNamed(std::string_view name) {
  for (const KindInfo& info : kKinds)
    if (name == info.name) return info.kind;
  return std::nullopt;
}

std::vector<std::string> dataFileKindNames() {
  std::vector<std::string> names;
  for (const KindInfo& info : kKinds) names.emplace_back(info.name);
  return names;
}

// A fresh stream for each kind, so every tag check starts at byte 0; nothing when no tag matches.
std::optional<DataFileKind> dataFileKindOf(std::span<const std::uint8_t> bytes) {
  for (const KindInfo& info : kKinds) {
    InStream in(bytes);
    if (checkTag(in, info.tag)) return info.kind;
  }
  return std::nullopt;
}

Json dumpDataFile(std::span<const std::uint8_t> bytes, DataFileKind kind) { return infoOf(kind).dump(bytes); }

Bytes packDataFile(const Json& json) {
  // Error texts start with the JSON location, here the root, as the other pack errors do.
  if (!json.is_object()) throw JsonError(": expected one JSON object");
  const auto kindField = json.find("kind");
  if (kindField == json.end() || !kindField->is_string()) throw JsonError(".kind: missing");
  const auto kind = dataFileKindNamed(kindField->get<std::string>());
  if (!kind) throw JsonError(".kind: unknown kind \"" + kindField->get<std::string>() + "\"");
  return infoOf(*kind).pack(json);
}
