#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "playback/engine/Cue.h"

// One used slot of a cue as it was when the cue was chosen for the module.
struct LuSlotDM {
  std::int32_t sequenceNumber = 0;  // a sequence index once renumbered for the image
  std::size_t slot = 0;             // 0-15, also the zone the slot plays in
  std::int32_t speed = 0;
  std::int32_t musicBits = 1;
  bool active = true;
  bool music = false;
  double intensity = 1.0;
  double cueIntensity = 1.0;

  bool operator==(const LuSlotDM&) const = default;
};

// A snapshot of a cue chosen for the module: later edits of the stored cue do not reach it.
struct LuCueDM {
  std::vector<LuSlotDM> slots;  // the slots whose sequence number is not 0, slot 0 first
  double genAmplitude = 1.0;
  double genSpeed = 1.0;
  std::int32_t number = 0;
  std::string name;

  // Takes the slot records as the cue stores them.
  static LuCueDM Snapshot(const LuCue& cue);

  bool operator==(const LuCueDM&) const = default;
};
