/*
 * Shared helpers for reading source JSON. Errors carry a path such as
 * "sequences[0].scenes[2].time", so a message points at the field. SourceObject rejects keys its
 * caller never asked for. Pictures named by file are checked as BMP and embedded as base64. File
 * read and write failures raise SourceError, and bad content raises JsonError.
 */
#include "datagen/Sources.h"

#include <algorithm>
#include <set>

#include "common/FileBytes.h"

namespace {

constexpr std::size_t kBmpHeaderBytes = 54;

// Reads four bytes from at, low byte first. The caller checks the size first, so offsets 2 to 5
// exist.
std::uint32_t littleEndian32(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
         std::uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

void failAt(const std::string& where, const std::string& message) { throw JsonError(where + ": " + message); }

Json readSourceJson(const std::filesystem::path& path) {
  const auto text = readFileBytes(path);
  if (!text) throw SourceError(path.string() + ": cannot read");
  try {
    return Json::parse(text->begin(), text->end());
  } catch (const Json::exception& e) {
    throw SourceError(path.string() + ": " + e.what());
  }
}

// Walks the whole tree. Every "picture" key at any depth has its file name, relative to data,
// replaced by the file's bytes in base64.
void inlinePictures(Json& json, const std::filesystem::path& data, const std::string& where) {
  if (json.is_array()) {
    for (std::size_t i = 0; i < json.size(); ++i) inlinePictures(json[i], data, where + "[" + std::to_string(i) + "]");
    return;
  }
  if (!json.is_object()) return;
  for (auto& [key, value] : json.items()) {
    const std::string place = where + "." + key;
    if (key != "picture") {
      inlinePictures(value, data, place);
      continue;
    }
    if (!value.is_string()) failAt(place, "expected the name of a BMP file");
    const auto bytes = readFileBytes(data / value.get<std::string>());
    if (!bytes) failAt(place, "cannot read " + (data / value.get<std::string>()).string());
    // The windows decode these blocks as BMP files; catch a picture saved in another format.
    if (bytes->size() < kBmpHeaderBytes || (*bytes)[0] != 'B' || (*bytes)[1] != 'M' ||
        littleEndian32(*bytes, 2) != bytes->size())
      failAt(place, value.get<std::string>() + " is not a BMP file");
    value = base64Encode(*bytes);
  }
}

SourceObject::SourceObject(const Json& json, std::string where) : json_(json), where_(std::move(where)) {
  if (!json_.is_object()) failAt(where_, "expected an object");
}

const Json* SourceObject::find(const char* key) {
  // The key is recorded as known even when it is absent, so finish accepts exactly the keys that
  // were asked for.
  known_.emplace_back(key);
  const auto it = json_.find(key);
  return it == json_.end() ? nullptr : &*it;
}

// Call after every find, optional and required call on this object. Any key not asked for by then
// fails as unknown.
void SourceObject::finish() const {
  for (const auto& [key, unused] : json_.items())
    if (std::find(known_.begin(), known_.end(), key) == known_.end()) failAt(where_, "unknown field \"" + key + "\"");
}

// Every entry must be an object with a string name. The second use of a name fails at that entry's
// path, for example at [3].name.
void requireUniqueNames(const Json& list, const std::string& where) {
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "].name";
    const auto name = list[i].is_object() ? list[i].find("name") : list[i].end();
    if (name == list[i].end() || !name->is_string()) failAt(at, "missing");
    if (!seen.insert(name->get<std::string>()).second) failAt(at, "\"" + name->get<std::string>() + "\" given twice");
  }
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  if (!replaceFile(path, bytes)) throw SourceError("cannot write " + path.string());
}
