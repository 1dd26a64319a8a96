#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "playback/engine/SeqEngine.h"
#include "playback/engine/Seque.h"

// Binds one editor row to a slot of the live cue. The relative speed is the slot's offset from
// the cue speed, so moving the cue speed carries every unlocked slot along with it.
struct LuSeqProp {
  std::size_t slot = 0;
  std::int32_t relativeSpeed = 0;
};

// What one row shows. An empty slot shows only its disabled number and an empty sequence list.
struct CueRowView {
  std::size_t slot = 0;
  bool empty = true;
  std::optional<std::size_t> sequenceIndex;  // position in the store's sequence list
  bool active = false;
  bool fade = false;
  std::int32_t speed = 0;
  std::int32_t relativeSpeed = 0;
  bool music = false;
  bool musicBitsVisible = false;
  std::int32_t musicBits = 1;

  bool operator==(const CueRowView&) const = default;
};

CueRowView viewOfRow(const LuSeqProp& row, const LuSeqEngine& engine, const LuSeque& store);

bool isMusicBitsChoice(std::int32_t bits);
