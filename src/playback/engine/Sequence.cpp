/*
 * Scene-list edits of a sequence, and its storage through the shared record reader and writer,
 * which follow the header's field list.
 */
#include "playback/engine/Sequence.h"

#include <algorithm>

#include "library/RecordIo.h"

void LuSequence::InsertScene(const LuScene& scene, std::size_t index) {
  // An index past the end appends: with 3 scenes, index 10 inserts at 3.
  scenes.insert(scenes.begin() + static_cast<std::ptrdiff_t>(std::min(index, scenes.size())), scene);
}

void LuSequence::RemoveScene(std::size_t index) {
  // Out of range is ignored.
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

void LuSequence::Write(OutStream& out) const { writeRecord(out, *this); }

void LuSequence::Read(InStream& in, bool hasHeader) { readRecord(in, *this, hasHeader); }
