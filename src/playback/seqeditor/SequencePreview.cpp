#include "playback/seqeditor/SequencePreview.h"

namespace {

// Straight from the scene: the operator sees exactly what is recorded.
void WriteSceneUnderEdit(DmxSpaceState& state) {
  const LuScene* scene = state.EditedScene();
  if (!scene) return;
  for (const auto& [channel, status] : scene->statuses) state.SetChannel(channel, status.value);
}

}  // namespace

void SequencePreviewTick(DmxSpaceState& state, bool /*music*/, bool /*beat*/) {
  LuSeqEngine& engine = state.editEngine;
  if (engine.running) {
    state.editScene = engine.EngineTick(state, state.intensity, false, false);
    if (engine.genRunning) engine.GenTick(state);
  } else {
    WriteSceneUnderEdit(state);
  }
  state.KeepLastFrame();
}
