#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualFunctions.h"
#include "playback/manual/ManualSelection.h"

// The mode button: "PRG" while a sequence is edited, else "Man" for a held channel, "Auto" for
// one the playback drives.
enum class DimmerMode { Auto, Man, Prg };

const char* modeCaption(DimmerMode mode);

struct DimmerStripView {
  bool visible = false;
  std::string name;
  std::uint8_t value = 0;
  std::uint8_t position = 0;
  DimmerMode mode = DimmerMode::Auto;
  bool modeDown = false;

  bool operator==(const DimmerStripView&) const = default;
};

// A fader strip for one function: the first fixture's range maps the bar, and every selected
// fixture receives the mapped value on its own channel of that function.
class LuDimmerControl {
 public:
  explicit LuDimmerControl(DimmerFunction function) : function_(std::move(function)) {}

  // On the first fixture; hidden when its type lacks the function.
  void bind(const LuClubDevice* first);
  bool visible() const { return channel_.has_value(); }
  std::uint8_t output() const { return dimmer_.valueAt(position_); }
  // Moves the bar without writing, for windows that combine several bars into one write.
  void setPosition(std::uint8_t position) { position_ = position; }
  std::uint8_t position() const { return position_; }

  // Each needs the space's lock held by the caller.
  void move(DmxSpaceState& state, const FixtureSelection& selection, std::uint8_t position);
  // Auto button pressed down sends the bar again; released hands the channels back.
  void pressAuto(DmxSpaceState& state, const FixtureSelection& selection);
  void releaseAuto(DmxSpaceState& state, const FixtureSelection& selection);
  // Follows the first fixture's channel in the last frame; the bar moves only when it no
  // longer shows that value.
  DimmerStripView refresh(const DmxSpaceState& state);

 private:
  DimmerFunction function_;
  LuDimmer dimmer_;
  std::optional<std::int32_t> channel_;
  std::uint8_t position_ = 0;
};
