/*
 * Keeps the library's fixture types as shared objects, assigns their ids, and converts the whole
 * list to and from a tagged library file. Single types can also be exported and imported as device
 * files. Loading replaces the list with new objects, so shared pointers taken earlier keep the old
 * ones.
 */
#include "library/Library.h"

#include <algorithm>

#include "common/FileBytes.h"
#include "common/FileMessages.h"
#include "library/NameCollator.h"
#include "library/RecordIo.h"

LibraryFile LibraryFile::read(std::span<const std::uint8_t> bytes) {
  InStream in(bytes);
  LibraryFile file;
  file.hasHeader = openTagged(in, kLibraryFileTag);
  std::int32_t lastId = 0;
  // The id counter is optional. If it cannot be read, lastId stays empty and load keeps the
  // current counter.
  if (readInt32(in, lastId)) file.lastId = lastId;
  RecordReader reader(in, file.hasHeader, 0);
  reader("devices", file.devices);
  return file;
}

void LuLibrary::add(const LuDevice& type) {
  auto stored = std::make_shared<LuDevice>(type);
  // Ids come from a running counter, so the copy's own id is replaced and removed ids are never
  // reused; lastId 4 gives id 5.
  stored->id = ++lastId;
  devices.push_back(std::move(stored));
}

void LuLibrary::removeAt(std::size_t index) {
  if (index < devices.size()) devices.erase(devices.begin() + static_cast<std::ptrdiff_t>(index));
}

std::shared_ptr<LuDevice> LuLibrary::at(std::size_t index) const {
  return index < devices.size() ? devices[index] : nullptr;
}

std::shared_ptr<LuDevice> LuLibrary::findShared(const LuDevice& type) const {
  // Matches by address, not by value, to find the shared pointer that owns this exact object.
  const auto found = std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return d.get() == &type; });
  return found == devices.end() ? nullptr : *found;
}

void LuLibrary::sortByName() {
  const NameCollator collator;
  // Types with equal names keep their current order.
  std::stable_sort(devices.begin(), devices.end(),
                   [&](const auto& a, const auto& b) { return collator.less(a->name, b->name); });
}

Bytes LuLibrary::toBytes() const {
  OutStream out;
  writeTag(out, kLibraryFileTag);
  // The tag and counter come first, matching the order in which LibraryFile::read takes them.
  writeInt32(out, lastId);
  writeCount(out, devices.size());
  for (const auto& device : devices) device->write(out);
  return out.bytes();
}

Status LuLibrary::save(const std::filesystem::path& path) const { return saveFile(path, toBytes()); }

void LuLibrary::load(const std::filesystem::path& path) {
  // A file that cannot be read is parsed as empty bytes rather than failing here.
  LibraryFile file = LibraryFile::read(readFileBytes(path).value_or(Bytes{}));
  DeviceList loaded;
  for (LuDevice& device : file.devices) loaded.push_back(std::make_shared<LuDevice>(std::move(device)));
  // A file without a counter leaves the current one in place.
  lastId = file.lastId.value_or(lastId);
  devices = std::move(loaded);
}

Status LuLibrary::exportType(std::size_t index, const std::filesystem::path& path) const {
  // An index past the end returns the cannot-save message for the path.
  if (index >= devices.size()) return Failure(cannotSaveFile(path));
  return saveFile(path, deviceFileBytes(*devices[index]));
}

std::optional<LuDevice> LuLibrary::importType(const std::filesystem::path& path) {
  const std::optional<Bytes> bytes = readFileBytes(path);
  if (!bytes) return std::nullopt;
  // Nothing is added to the list here; the type keeps the id it had in the file until add replaces
  // it.
  return DeviceFile::read(*bytes).device;
}
