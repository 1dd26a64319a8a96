#pragma once

#include <cstdint>
#include <memory>

#include "installation/Club.h"
#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualSelection.h"
#include "support/SampleData.h"

// Installed fixtures and an edit context for the manual control tests.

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

// Edit mode on scene 0 of a sequence with the given number of scenes.
inline void startEditing(LuDmxSpace& space, std::size_t scenes) {
  auto state = space.lock();
  state->editSequence->scenes.assign(scenes, LuScene{});
  state->editScene = 0;
  state->editMode = true;
}
