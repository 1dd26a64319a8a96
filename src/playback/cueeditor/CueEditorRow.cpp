/*
 * Turns one slot of the live cue's engine into the values an editor row paints, and checks a music
 * bits value against the choices the row's bits list offers. A slot whose engine has sequence
 * number 0 counts as empty, so its view keeps every default except the slot and the relative
 * speed.
 */
#include "playback/cueeditor/CueEditorRow.h"

#include <algorithm>

#include "playback/cueeditor/CueEditorTexts.h"

namespace {

// A linear search by sequence number. The result is an index into store.sequences, which is the
// order of every row's sequence list, or nothing when no stored sequence has that number.
std::optional<std::size_t> positionOf(const LuSeque& store, std::int32_t sequenceNumber) {
  const auto it = std::find_if(store.sequences.begin(), store.sequences.end(),
                               [sequenceNumber](const auto& sequence) { return sequence->number == sequenceNumber; });
  if (it == store.sequences.end()) return std::nullopt;
  return static_cast<std::size_t>(it - store.sequences.begin());
}

}  // namespace

CueRowView viewOfRow(const LuSeqProp& row, const LuSeqEngine& engine, const LuSeque& store) {
  CueRowView view;
  view.slot = row.slot;
  view.relativeSpeed = row.relativeSpeed;
  if (engine.sequenceNumber == 0) return view;
  view.empty = false;
  view.sequenceIndex = positionOf(store, engine.sequenceNumber);
  view.active = engine.active;
  // Fade is read through the engine's sequence, so a slot without one reports false.
  view.fade = engine.sequence && engine.sequence->fade;
  view.speed = engine.speed;
  view.music = engine.music;
  view.musicBitsVisible = engine.music;
  view.musicBits = static_cast<std::int32_t>(engine.musicBits);
  return view;
}

bool isMusicBitsChoice(std::int32_t bits) {
  return std::find(kMusicBitsChoices.begin(), kMusicBitsChoices.end(), bits) != kMusicBitsChoices.end();
}
