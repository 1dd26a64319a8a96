/*
 * Drives one wheel page: a strip group for the wheel and its two controllers, plus slot buttons
 * that set each selected fixture's wheel to that fixture's own slot value. refresh reads the first
 * fixture's wheel in the last frame and highlights the matching slot, replacing any highlight that
 * click set.
 */
#include "playback/manual/ManualPalette.h"

#include <algorithm>

namespace {

// Clamped to a DMX byte: 300 sends 255 and -5 sends 0.
std::uint8_t slotValue(const LuIcon& slot) { return static_cast<std::uint8_t>(std::clamp(slot.value, 0, 255)); }

}  // namespace

LuPaletteControl::LuPaletteControl(LuDmxSpace& space, Wheel wheel)
    : space_(space),
      wheel_(wheel),
      strips_(space, {wheelFunction(wheel, WheelPart::Wheel), wheelFunction(wheel, WheelPart::Control1),
                      wheelFunction(wheel, WheelPart::Control2)}) {}

bool LuPaletteControl::shown() const {
  const LuClubDevice* first = strips_.targets().first();
  return first && wheelOf(*first->type, wheel_).wheel.active;
}

void LuPaletteControl::click(std::size_t slot) {
  const LuClubDevice* first = strips_.targets().first();
  // The slot must exist on the first fixture's wheel, or nothing is written or highlighted.
  if (!first || slot >= wheelOf(*first->type, wheel_).slots.size()) return;
  highlighted_ = slot;
  auto state = space_.lock();
  for (const auto& fixture : strips_.targets().selection()) {
    if (!fixture || !fixture->type) continue;
    const LuGobo& gobo = wheelOf(*fixture->type, wheel_);
    // Each fixture uses slot k of its own wheel, so different types may receive different values.
    if (!gobo.wheel.active || slot >= gobo.slots.size()) continue;
    if (const auto channel = spaceChannel(*fixture, gobo.wheel.channel))
      state->SetManual(*channel, slotValue(gobo.slots[slot]));
  }
}

PaletteView LuPaletteControl::refresh() {
  auto state = space_.lock();
  PaletteView view;
  view.strips = strips_.refresh(*state);
  const LuClubDevice* first = strips_.targets().first();
  if (!first) return view;
  const LuGobo& gobo = wheelOf(*first->type, wheel_);
  view.slots = gobo.slots.size();
  const auto channel = spaceChannel(*first, gobo.wheel.channel);
  // Reset on every refresh, so nothing is highlighted when the wheel is inactive, its channel is
  // outside the space, or no slot matches.
  highlighted_.reset();
  if (gobo.wheel.active && channel) {
    const std::uint8_t value = state->lastFrame[static_cast<std::size_t>(*channel)];
    // The first matching slot wins when several share a value; a slot value outside 0..255 never
    // matches.
    const auto match =
        std::find_if(gobo.slots.begin(), gobo.slots.end(), [&](const LuIcon& slot) { return slot.value == value; });
    if (match != gobo.slots.end()) highlighted_ = static_cast<std::size_t>(match - gobo.slots.begin());
  }
  view.highlighted = highlighted_;
  return view;
}
