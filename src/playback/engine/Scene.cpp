#include "playback/engine/Scene.h"

#include <utility>
#include <vector>

namespace {

// A channel and the smallest status record (no version).
constexpr std::size_t kMinStatusEntryBytes = 4 + 6;
// A channel and a generator's record version: enough to meet a version this program rejects.
constexpr std::size_t kMinGeneratorEntryBytes = 4 + 4;

}  // namespace

void LuScene::SetStatus(std::int32_t channel, const LuChStatus& status) {
  statuses.set(channel, status);
  generators.addIfAbsent(channel, LuGenerator{});
}

void LuScene::RemoveChannel(std::int32_t channel) {
  statuses.erase(channel);
  generators.erase(channel);
}

LuChStatus LuScene::StatusOf(std::int32_t channel) const {
  const LuChStatus* status = statuses.find(channel);
  return status ? *status : LuChStatus{};
}

LuGenerator LuScene::GeneratorOf(std::int32_t channel) const {
  const LuGenerator* generator = generators.find(channel);
  return generator ? *generator : LuGenerator{};
}

void LuScene::ResetGenerators() {
  for (auto& [channel, generator] : generators) generator.ResetPhase();
}

void LuScene::Write(OutStream& out) const {
  writeInt32(out, recordVersion);
  writeCount(out, statuses.size());
  for (const auto& [channel, status] : statuses) {
    writeInt32(out, channel);
    status.Write(out);
  }
  writeInt32(out, static_cast<std::int32_t>(time));
  writeCount(out, generators.size());
  for (const auto& [channel, generator] : generators) {
    writeInt32(out, channel);
    generator.Write(out);
  }
}

void LuScene::Read(InStream& in, bool hasHeader) {
  std::int32_t version = 0;
  if (hasHeader) readInt32(in, version);

  std::vector<ChannelMap<LuChStatus>::Entry> readStatuses;
  const std::int32_t statusCount = readCount(in, kMinStatusEntryBytes);
  for (std::int32_t i = 0; i < statusCount && !in.ended(); ++i) {
    ChannelMap<LuChStatus>::Entry entry{0, {}};
    readInt32(in, entry.first);
    entry.second.Read(in, hasHeader);
    if (!in.ended()) readStatuses.push_back(entry);
  }
  statuses = ChannelMap<LuChStatus>::fromEntries(std::move(readStatuses));

  std::int32_t storedTime = static_cast<std::int32_t>(time);
  if (readInt32(in, storedTime)) time = static_cast<std::uint32_t>(storedTime);
  if (version <= 1) return;

  std::vector<ChannelMap<LuGenerator>::Entry> readGenerators;
  const std::int32_t generatorCount = readCount(in, kMinGeneratorEntryBytes);
  for (std::int32_t i = 0; i < generatorCount && !in.ended(); ++i) {
    ChannelMap<LuGenerator>::Entry entry{-1, {}};
    readInt32(in, entry.first);
    entry.second.Read(in);
    readGenerators.push_back(entry);
  }
  if (!in.ended()) generators = ChannelMap<LuGenerator>::fromEntries(std::move(readGenerators));
}
