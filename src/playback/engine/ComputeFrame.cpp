/*
 * Builds one frame: clears unheld channels, runs each active slot engine in order, adds its
 * figures while its generators run, then keeps the result.
 */
#include "playback/engine/ComputeFrame.h"

void ComputeFrame(DmxSpaceState& space, bool musicEnabled, bool beat) {
  space.ClearUnheld();
  for (LuSeqEngine& engine : space.liveCue.engines) {
    if (!engine.active) continue;
    engine.EngineTick(space, space.intensity, musicEnabled, beat);
    if (engine.genRunning) engine.GenTick(space);
  }
  space.KeepLastFrame();
}
