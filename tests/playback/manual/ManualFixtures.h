#pragma once

#include <cstdint>
#include <memory>

#include "installation/Club.h"
#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualSelection.h"
#include "support/SampleData.h"

// Installed fixtures, an edit context and reads of the DMX space for the manual control tests.

inline std::shared_ptr<LuDevice> shared(const LuDevice& type) { return std::make_shared<LuDevice>(type); }

// richDevice(): 16-bit pan 1/2, tilt 3/4, intensity 6, shutter 7, strobe 8, lamp-on 9, CMY mixer
// 13-15, colour wheel 11 with slots 0/16/32, reset pairs on 1 and 16.
inline std::shared_ptr<LuDevice> headType() { return shared(richDevice()); }

// An 8-bit scanner: pan 1, tilt 2, intensity 3 ranging 20..200, an RGB mixer on 4-6, one colour
// slot at 50.
inline std::shared_ptr<LuDevice> scannerType() {
  LuDevice d;
  d.name = "Scanner";
  d.panTilt.active = true;
  d.panTilt.panCoarse = 1;
  d.panTilt.tiltCoarse = 2;
  d.intensity.active = true;
  d.intensity.channel = 3;
  d.intensity.min = 20;
  d.intensity.max = 200;
  d.colour2.active = true;
  d.colour2.rgb = true;
  d.colour2.colour1.channel = 4;
  d.colour2.colour2.channel = 5;
  d.colour2.colour3.channel = 6;
  d.colour1.wheel.active = true;
  d.colour1.wheel.channel = 7;
  d.colour1.slots = {{"Red", {}, 50}};
  d.lampOn.active = true;
  d.lampOn.set(8, 255);
  return shared(d);
}

struct FixtureFlags {
  bool panInvert = false;
  bool tiltInvert = false;
  bool swap = false;
};

inline std::shared_ptr<LuClubDevice> installed(std::shared_ptr<LuDevice> type, std::int32_t start,
                                               FixtureFlags flags = {}) {
  auto fixture = std::make_shared<LuClubDevice>(LuClubDevice::ofType(std::move(type)));
  fixture->start = start;
  fixture->name = "Fixture " + std::to_string(start);
  fixture->panInvert = flags.panInvert;
  fixture->tiltInvert = flags.tiltInvert;
  fixture->panTiltSwap = flags.swap;
  return fixture;
}

// The scanner at 1 (intensity 2, mixer 3-5, wheel 6, lamp 7) first, then heads at 20 and 60
// (intensity 24/64, shutter 25, strobe 26, wheel 29, mixer 31-33, lamp 27).
inline FixtureSelection mixedSelection() {
  return {installed(scannerType(), 1), installed(headType(), 20), installed(headType(), 60)};
}

// Edit mode on scene 0 of a sequence with the given number of scenes.
inline void startEditing(LuDmxSpace& space, std::size_t scenes) {
  auto state = space.lock();
  state->editSequence->scenes.assign(scenes, LuScene{});
  state->editScene = 0;
  state->editMode = true;
}

// What the controls left in the space; finishFrame() keeps it as the last frame, as a tick would.
inline std::uint8_t valueAt(LuDmxSpace& space, std::int32_t channel) { return space.lock()->ValueOf(channel); }
inline bool heldAt(LuDmxSpace& space, std::int32_t channel) { return space.lock()->IsHeld(channel); }
inline void finishFrame(LuDmxSpace& space) { space.lock()->KeepLastFrame(); }
