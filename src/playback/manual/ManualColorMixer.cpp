/*
 * Drives the three colour mixer bars and writes their mix to every selected fixture with an active
 * mixer. move reads all three bars, converts them to RGB using the first fixture's mode, and
 * writeAll converts back per fixture, so RGB and CMY fixtures each get their own form. refresh
 * reads the first fixture's mixer channels from the last frame for the swatch. Writes and reads
 * happen under the space's lock.
 */
#include "playback/manual/ManualColorMixer.h"

#include <array>

namespace {

// Converts between RGB and CMY on one channel: 200 gives 55, and applying it twice returns the
// value.
std::uint8_t complement(std::uint8_t value) { return static_cast<std::uint8_t>(255 - value); }

std::array<std::int32_t, 3> mixerChannels(const LuColorMixer& mixer) {
  return {mixer.colour1.channel, mixer.colour2.channel, mixer.colour3.channel};
}

}  // namespace

LuColorMixerControl::LuColorMixerControl(LuDmxSpace& space)
    : space_(space), strips_(space, {mixerFunction(1), mixerFunction(2), mixerFunction(3)}) {}

// rgbValues are always RGB; a CMY fixture gets each complemented, and a channel outside the space
// is skipped on its own while the other two are still written.
void LuColorMixerControl::writeAll(DmxSpaceState& state, const std::array<std::uint8_t, 3>& rgbValues) {
  for (const auto& fixture : strips_.targets().selection()) {
    if (!fixture || !fixture->type || !fixture->type->colour2.active) continue;
    const LuColorMixer& mixer = fixture->type->colour2;
    const auto channels = mixerChannels(mixer);
    for (std::size_t i = 0; i < channels.size(); ++i)
      if (const auto channel = spaceChannel(*fixture, channels[i]))
        state.SetManual(*channel, mixer.rgb ? rgbValues[i] : complement(rgbValues[i]));
  }
}

void LuColorMixerControl::move(std::size_t bar, std::uint8_t position) {
  const LuClubDevice* first = strips_.targets().first();
  LuDimmerControl* moved = strips_.strip(bar);
  // Nothing is written when nothing is selected, the bar index has no strip, or the bar is hidden
  // on the first fixture.
  if (!first || !moved || !moved->visible()) return;
  moved->setPosition(position);
  const bool firstIsRgb = first->type->colour2.rgb;
  std::array<std::uint8_t, 3> rgbValues{};
  for (std::size_t i = 0; i < rgbValues.size(); ++i) {
    // Every bar is read, not just the moved one; for a CMY first fixture a native 55 becomes RGB
    // 200.
    const std::uint8_t native = strips_.strip(i)->output();
    rgbValues[i] = firstIsRgb ? native : complement(native);
  }
  // The lock is taken after the bar values are computed and held through writeAll.
  auto state = space_.lock();
  writeAll(*state, rgbValues);
}

void LuColorMixerControl::chooseColour(Rgb colour) {
  auto state = space_.lock();
  writeAll(*state, {colour.red, colour.green, colour.blue});
}

ColorMixerView LuColorMixerControl::refresh() {
  auto state = space_.lock();
  ColorMixerView view;
  view.strips = strips_.refresh(*state);
  const LuClubDevice* first = strips_.targets().first();
  if (!first || !first->type->colour2.active) return view;
  const LuColorMixer& mixer = first->type->colour2;
  std::array<std::uint8_t, 3> shown{};
  const auto channels = mixerChannels(mixer);
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const auto channel = spaceChannel(*first, channels[i]);
    // A channel outside the space reads as 0, which a CMY mixer shows as 255.
    const std::uint8_t value = channel ? state->lastFrame[static_cast<std::size_t>(*channel)] : 0;
    shown[i] = mixer.rgb ? value : complement(value);
  }
  view.swatch = {shown[0], shown[1], shown[2]};
  return view;
}

void LuColorMixerControl::pressAuto(std::size_t bar) {
  // Sends the bar's current position through move, so all three bars are written again; an unknown
  // bar does nothing.
  if (const LuDimmerControl* strip = strips_.strip(bar)) move(bar, strip->position());
}
