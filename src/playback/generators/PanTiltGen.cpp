/*
 * Reads and writes generators.qv7, a tag followed by the preset list record.
 */
#include "playback/generators/PanTiltGen.h"

#include <cstring>

#include "common/FileBytes.h"
#include "common/FileMessages.h"
#include "common/FormatError.h"
#include "library/RecordIo.h"

void LuPanTiltGen::Write(OutStream& out) const { writeRecord(out, *this); }

std::optional<LuGenList> LuGenList::FromBytes(std::span<const std::uint8_t> bytes) {
  InStream in(bytes);
  // Shorter than the tag's characters plus one gives nullopt, which loading treats as no file.
  if (bytes.size() < std::strlen(kGeneratorsFileTag) + 1) return std::nullopt;
  if (!checkTag(in, kGeneratorsFileTag)) throw UnsupportedFormat("unsupported 'generators.qv7' file format");
  LuGenList list;
  readRecord(in, list, true);
  return list;
}

Bytes LuGenList::toBytes() const {
  OutStream out;
  writeTag(out, kGeneratorsFileTag);
  writeRecord(out, *this);
  return out.bytes();
}

Status LuGenList::SaveGenerators(const std::filesystem::path& path) const { return saveFile(path, toBytes()); }

void LuGenList::LoadGenerators(const std::filesystem::path& path) {
  const auto bytes = readFileBytes(path);
  if (!bytes) return;
  // A missing or too-short file leaves the presets unchanged; they are replaced only after the
  // whole list is read, so a throw keeps them.
  if (auto list = FromBytes(*bytes)) presets = std::move(list->presets);
}
