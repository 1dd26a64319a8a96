/*
 * Implements one fader strip. bind finds the function on the first fixture and keeps its range and
 * channel. move maps the bar through that range and holds the value on each selected fixture's own
 * channel. refresh reads the first fixture's channel from the last frame to update the bar and
 * mode button.
 */
#include "playback/manual/ManualDimmer.h"

#include <algorithm>

// Auto falls out of the switch, so it and any unlisted value get "Auto".
const char* modeCaption(DimmerMode mode) {
  switch (mode) {
    case DimmerMode::Man:
      return "Man";
    case DimmerMode::Prg:
      return "PRG";
    case DimmerMode::Auto:
      break;
  }
  return "Auto";
}

void LuDimmerControl::bind(const LuClubDevice* first) {
  // Cleared first, so a missing fixture, type or function leaves the strip hidden; dimmer_ keeps
  // its previous range then.
  channel_.reset();
  const LuDimmer* dimmer = first && first->type ? function_(*first->type) : nullptr;
  if (!dimmer) return;
  dimmer_ = *dimmer;
  channel_ = spaceChannel(*first, dimmer->channel);
}

void LuDimmerControl::move(DmxSpaceState& state, const FixtureSelection& selection, std::uint8_t position) {
  if (!visible()) return;
  position_ = position;
  const std::uint8_t value = output();
  forEachFunction(selection, function_,
                  [&](const LuDimmer&, std::int32_t channel) { state.SetManual(channel, value); });
}

void LuDimmerControl::pressAuto(DmxSpaceState& state, const FixtureSelection& selection) {
  move(state, selection, position_);
}

void LuDimmerControl::releaseAuto(DmxSpaceState& state, const FixtureSelection& selection) {
  if (!visible()) return;
  forEachFunction(selection, function_, [&](const LuDimmer&, std::int32_t channel) { state.ReleaseManual(channel); });
}

DimmerStripView LuDimmerControl::refresh(const DmxSpaceState& state) {
  if (!channel_) return {};
  const std::int32_t channel = *channel_;
  const std::uint8_t value = state.lastFrame[static_cast<std::size_t>(channel)];
  // The bar moves only when its position no longer maps to the frame value and the range has a
  // position for it, so a position already giving 128 stays when the frame shows 128.
  if (output() != value)
    if (const auto position = dimmer_.positionOf(value))
      position_ = static_cast<std::uint8_t>(std::clamp(*position, 0, 255));
  DimmerStripView view{true, dimmer_.name, value, position_, DimmerMode::Auto, false};
  // Edit mode takes precedence over a held channel; the button is down only when the sequence's
  // first scene records the channel.
  if (state.editMode) {
    view.mode = DimmerMode::Prg;
    const auto& scenes = state.editSequence->scenes;
    view.modeDown = !scenes.empty() && scenes.front().HasChannel(channel);
  } else if (state.IsHeld(channel)) {
    view.mode = DimmerMode::Man;
    view.modeDown = true;
  }
  return view;
}
