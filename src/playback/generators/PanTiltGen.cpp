#include "playback/generators/PanTiltGen.h"

#include <cstring>

#include "common/FileBytes.h"
#include "common/FormatError.h"

void LuPanTiltGen::Write(OutStream& out) const {
  writeInt32(out, recordVersion);
  writeString(out, name);
  pan.Write(out);
  tilt.Write(out);
}

void LuPanTiltGen::Read(InStream& in) {
  std::int32_t version = 0;
  if (!readInt32(in, version)) return;
  if (version != 1 && version != 2) throw UnsupportedFormat("LuPanTiltGen::load: unsupported file format");
  readString(in, version == 2, name);
  pan.Read(in);
  tilt.Read(in);
}

void LuGenList::Write(OutStream& out) const {
  writeInt32(out, recordVersion);
  writeCount(out, presets.size());
  for (const LuPanTiltGen& preset : presets) preset.Write(out);
}

void LuGenList::Read(InStream& in) {
  std::int32_t version = 0;
  if (readInt32(in, version) && version != 1) throw UnsupportedFormat("LuGenList::load: unsupported file format");
  // The smallest preset: version, empty name, two version-1 generators.
  // Bounded by the record version alone, so a bad record further on is still reported.
  const std::int32_t count = readCount(in, 4);
  std::vector<LuPanTiltGen> read;
  LuPanTiltGen working;
  for (std::int32_t i = 0; i < count; ++i) {
    working.Read(in);
    if (in.ended()) break;
    read.push_back(working);
  }
  presets = std::move(read);
}

std::optional<LuGenList> LuGenList::FromBytes(std::span<const std::uint8_t> bytes) {
  InStream in(bytes);
  if (bytes.size() < std::strlen(kGeneratorsFileTag) + 1) return std::nullopt;
  if (!checkTag(in, kGeneratorsFileTag)) throw UnsupportedFormat("unsupported 'generators.qv7' file format");
  LuGenList list;
  list.Read(in);
  return list;
}

Bytes LuGenList::toBytes() const {
  OutStream out;
  writeTag(out, kGeneratorsFileTag);
  Write(out);
  return out.bytes();
}

bool LuGenList::SaveGenerators(const std::filesystem::path& path) const { return replaceFile(path, toBytes()); }

void LuGenList::LoadGenerators(const std::filesystem::path& path) {
  const auto bytes = readFileBytes(path);
  if (!bytes) return;
  if (auto list = FromBytes(*bytes)) presets = std::move(list->presets);
}
