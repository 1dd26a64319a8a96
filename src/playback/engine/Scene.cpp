/*
 * Keeps a scene's statuses and generators in step: setting a status ensures a generator exists,
 * removing a channel drops both, and lookups of absent channels give default values.
 */
#include "playback/engine/Scene.h"

#include "library/RecordIo.h"

void LuScene::SetStatus(std::int32_t channel, const LuChStatus& status) {
  statuses.set(channel, status);
  // An existing generator stays, so re-recording a value keeps its figure.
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

void LuScene::Write(OutStream& out) const { writeRecord(out, *this); }

void LuScene::Read(InStream& in, bool hasHeader) { readRecord(in, *this, hasHeader); }
