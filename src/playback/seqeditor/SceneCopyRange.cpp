/*
 * Moves either end of the copy range one scene at a time, pushing the other end along so that from
 * never passes to.
 */
#include "playback/seqeditor/SceneCopyRange.h"

#include <algorithm>

#include "playback/engine/Sequence.h"

void SceneCopyRange::FromUp(std::size_t sceneCount) {
  // from stops at the last scene; raising it past to drags to up with it.
  if (from + 1 >= sceneCount) return;
  ++from;
  to = std::max(to, from);
}

void SceneCopyRange::FromDown() {
  if (from > 0) --from;
}

void SceneCopyRange::ToUp(std::size_t sceneCount) {
  // to stops at the last scene and at the kMaxScenes cap.
  if (to + 1 >= std::min(sceneCount, LuSequence::kMaxScenes)) return;
  ++to;
}

void SceneCopyRange::ToDown() {
  if (to == 0) return;
  --to;
  from = std::min(from, to);
}

SceneCopyRange SceneCopyRange::Within(std::size_t sceneCount) const {
  // With zero scenes, both ends collapse to 0.
  const std::size_t last = sceneCount == 0 ? 0 : sceneCount - 1;
  return {std::min(from, last), std::min(to, last)};
}
