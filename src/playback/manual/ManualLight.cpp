/*
 * Drives the Light window. The strip group handles the intensity and strobe bars, while shutter
 * and strobeOff write fixed values from each selected fixture's type under the space's lock.
 * refresh reads the first fixture's channels in the last frame to decide which buttons show
 * pressed.
 */
#include "playback/manual/ManualLight.h"

LuLightControl::LuLightControl(LuDmxSpace& space)
    : space_(space), strips_(space, {intensityFunction(), strobeFunction()}) {}

void LuLightControl::shutter(bool on) {
  auto state = space_.lock();
  for (const auto& fixture : strips_.targets().selection()) {
    // Fixtures without an active shutter keep their channel untouched.
    if (!fixture || !fixture->type || !fixture->type->shutter.active) continue;
    const LuShutter& function = fixture->type->shutter;
    if (const auto channel = spaceChannel(*fixture, function.channel))
      state->SetManual(*channel, on ? function.onValue : function.offValue);
  }
}

void LuLightControl::strobeOff() {
  auto state = space_.lock();
  // Each fixture gets its own strobe's off value, not the first fixture's.
  forEachFunction(strips_.targets().selection(), strobeFunction(),
                  [&](const LuDimmer& strobe, std::int32_t channel) { state->SetManual(channel, strobe.offValue); });
}

LightView LuLightControl::refresh() {
  auto state = space_.lock();
  LightView view;
  view.strips = strips_.refresh(*state);
  const LuClubDevice* first = strips_.targets().first();
  if (!first) return view;
  const LuDevice& type = *first->type;
  // Empty when the channel lies outside the space; an empty value equals neither on nor off value,
  // so no button shows pressed.
  const auto frameValue = [&](std::int32_t functionChannel) -> std::optional<std::uint8_t> {
    const auto channel = spaceChannel(*first, functionChannel);
    if (!channel) return std::nullopt;
    return state->lastFrame[static_cast<std::size_t>(*channel)];
  };
  if (type.shutter.active) {
    view.shutterShown = true;
    const auto value = frameValue(type.shutter.channel);
    // Both are false for a frame value between on and off.
    view.shutterOn = value == type.shutter.onValue;
    view.shutterOff = value == type.shutter.offValue;
  }
  if (type.strobe.active) view.strobeOff = frameValue(type.strobe.channel) == type.strobe.offValue;
  return view;
}
