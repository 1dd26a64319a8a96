/*
 * Implements buttons that hold a fixture type's fixed value list on the selected fixtures while
 * pressed, and a test whether any selected type has such a list. press records every channel it
 * sets, so release hands back exactly those, each under the space's lock.
 */
#include "playback/manual/ManualHoldButton.h"

#include <utility>

ValueListFunction lampOnList() {
  return [](const LuDevice& type) -> const LuChValue& { return type.lampOn; };
}

ValueListFunction lampOffList() {
  return [](const LuDevice& type) -> const LuChValue& { return type.lampOff; };
}

ValueListFunction resetList() {
  return [](const LuDevice& type) -> const LuChValue& { return type.reset; };
}

void LuHoldButton::press(const FixtureSelection& selection) {
  auto state = space_.lock();
  for (const auto& fixture : selection) {
    if (!fixture || !fixture->type) continue;
    const LuChValue& values = list_(*fixture->type);
    if (!values.active) continue;
    for (const auto& [functionChannel, value] : values.channelValues) {
      const auto channel = spaceChannel(*fixture, functionChannel);
      if (!channel) continue;
      state->SetManual(*channel, value);
      // A set, so fixtures or presses sharing a channel release it only once.
      heldChannels_.insert(*channel);
    }
  }
}

void LuHoldButton::release() {
  auto state = space_.lock();
  for (const std::int32_t channel : heldChannels_) state->ReleaseManual(channel);
  // Clearing makes pressed() false and a second release do nothing.
  heldChannels_.clear();
}

bool anyHasList(const FixtureSelection& selection, const ValueListFunction& list) {
  for (const auto& fixture : selection)
    if (fixture && fixture->type && list(*fixture->type).active) return true;
  return false;
}
