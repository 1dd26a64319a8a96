#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "installation/Club.h"

// The installed fixtures whose icons are selected, in selection order. Entries without a type
// are passed over by every manual control.
using FixtureSelection = std::vector<std::shared_ptr<LuClubDevice>>;

// The first selected fixture that has a type; it decides what the windows show.
const LuClubDevice* firstFixture(const FixtureSelection& selection);

// The space index of a function's channel (1-based within the type) on a fixture; nothing when
// it would fall outside the 1024 channels.
std::optional<std::int32_t> spaceChannel(const LuClubDevice& fixture, std::int32_t functionChannel);

// "fixture -> type", the caption of every manual control window.
std::string fixtureCaption(const LuClubDevice& fixture);

// Where a fixture's pan and tilt land, after its swap flag; the fine channels only for 16-bit
// types.
struct PanTiltChannels {
  std::int32_t pan = 0;
  std::int32_t tilt = 0;
  std::int32_t panFine = 0;
  std::int32_t tiltFine = 0;
  bool eightBit = true;
};

// Nothing for a fixture without an active pan/tilt or with any of its channels outside the space.
std::optional<PanTiltChannels> panTiltChannelsOf(const LuClubDevice& fixture);
