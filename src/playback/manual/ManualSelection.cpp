/*
 * Resolves selected fixtures to the space channels they occupy. firstFixture picks the fixture
 * that drives a window, and spaceChannel maps a type's 1-based channel to a 0-based space index.
 * panTiltChannelsOf combines these for the pan, tilt and fine channels.
 */
#include "playback/manual/ManualSelection.h"

#include <utility>

#include "output/DmxImage.h"

const LuClubDevice* firstFixture(const FixtureSelection& selection) {
  for (const auto& fixture : selection)
    if (fixture && fixture->type) return fixture.get();
  return nullptr;
}

std::optional<std::int32_t> spaceChannel(const LuClubDevice& fixture, std::int32_t functionChannel) {
  // Computed in 64 bits so a large start cannot overflow; start 10 and function channel 3 give
  // index 11.
  const std::int64_t index = std::int64_t{fixture.start} - 1 + std::int64_t{functionChannel} - 1;
  if (!DmxImage::inRange(index)) return std::nullopt;
  return static_cast<std::int32_t>(index);
}

std::string fixtureCaption(const LuClubDevice& fixture) {
  return fixture.name + " -> " + (fixture.type ? fixture.type->name : std::string());
}

std::optional<PanTiltChannels> panTiltChannelsOf(const LuClubDevice& fixture) {
  if (!fixture.type || !fixture.type->panTilt.active) return std::nullopt;
  const LuPanTilt& panTilt = fixture.type->panTilt;
  const auto pan = spaceChannel(fixture, panTilt.panCoarse);
  const auto tilt = spaceChannel(fixture, panTilt.tiltCoarse);
  if (!pan || !tilt) return std::nullopt;
  PanTiltChannels channels{*pan, *tilt, 0, 0, panTilt.eightBit};
  // 8-bit types keep their fine channels at 0, which callers skip by checking eightBit.
  if (!panTilt.eightBit) {
    const auto panFine = spaceChannel(fixture, panTilt.panFine);
    const auto tiltFine = spaceChannel(fixture, panTilt.tiltFine);
    if (!panFine || !tiltFine) return std::nullopt;
    channels.panFine = *panFine;
    channels.tiltFine = *tiltFine;
  }
  if (fixture.panTiltSwap) {
    // Both pairs swap together, so each fine channel stays with its coarse one.
    std::swap(channels.pan, channels.tilt);
    std::swap(channels.panFine, channels.tiltFine);
  }
  return channels;
}
