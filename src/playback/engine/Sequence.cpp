#include "playback/engine/Sequence.h"

#include <algorithm>

namespace {

// An untagged scene with no statuses: status count and time.
constexpr std::size_t kMinSceneBytes = 8;

}  // namespace

void LuSequence::InsertScene(const LuScene& scene, std::size_t index) {
  scenes.insert(scenes.begin() + static_cast<std::ptrdiff_t>(std::min(index, scenes.size())), scene);
}

void LuSequence::RemoveScene(std::size_t index) {
  if (index < scenes.size()) scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(index));
}

void LuSequence::SetAllTimes(std::uint32_t time) {
  for (LuScene& scene : scenes) scene.time = time;
}

void LuSequence::RemoveChannelEverywhere(std::int32_t channel) {
  for (LuScene& scene : scenes) scene.RemoveChannel(channel);
}

void LuSequence::ResetAllGenerators() {
  for (LuScene& scene : scenes) scene.ResetGenerators();
}

void LuSequence::Write(OutStream& out) const {
  writeInt32(out, recordVersion);
  writeInt32(out, number);
  writeCount(out, scenes.size());
  for (const LuScene& scene : scenes) scene.Write(out);
  writeBool(out, fade);
  writeString(out, name);
}

void LuSequence::Read(InStream& in, bool hasHeader) {
  std::int32_t version = 0;
  if (hasHeader) readInt32(in, version);
  readInt32(in, number);
  const std::int32_t count = readCount(in, kMinSceneBytes);
  std::vector<LuScene> read;
  // Reused: a scene without a generator part keeps the generators of the one before it.
  LuScene working;
  for (std::int32_t i = 0; i < count; ++i) {
    working.Read(in, hasHeader);
    if (in.ended()) break;
    read.push_back(working);
  }
  scenes = std::move(read);
  readBool(in, fade);
  readString(in, version > 1, name);
}
