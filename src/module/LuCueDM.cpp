/*
 * Builds the snapshot by walking the cue's slot properties in index order and keeping only the
 * used ones. The slots therefore stay sorted by slot index.
 */
#include "module/LuCueDM.h"

LuCueDM LuCueDM::Snapshot(const LuCue& cue) {
  LuCueDM snapshot;
  for (std::size_t slot = 0; slot < cue.slotProps.size(); ++slot) {
    const LuSeqEngProp& props = cue.slotProps[slot];
    // A sequence number of 0 marks an empty slot.
    if (props.sequenceNumber == 0) continue;
    snapshot.slots.push_back({props.sequenceNumber, slot, props.speed, props.musicBits, props.active, props.music,
                              props.intensity, cue.intensity});
  }
  snapshot.genAmplitude = cue.genAmplitude;
  snapshot.genSpeed = cue.genSpeed;
  snapshot.number = cue.number;
  snapshot.name = cue.name;
  return snapshot;
}
