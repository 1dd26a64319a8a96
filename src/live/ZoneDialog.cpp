/*
 * Backs the zone dialog: each method locks the DMX space and reads or changes one zone of the live
 * cue. intensity_ holds the bar position. In MANUAL it is written straight to the slot override
 * percent, and in AUTO it is mapped to and from the engine's slot intensity through intensityOfBar
 * and intensityBarOf.
 */
#include "live/ZoneDialog.h"

#include <algorithm>
#include <utility>

#include "playback/engine/BarMappings.h"

namespace {

// The override percent is clamped to 0..100 for display only; the engine's value is converted to a
// bar position.
std::int32_t shownIntensity(const DmxSpaceState& space, std::size_t zone) {
  const LuCue& live = space.liveCue;
  return live.slotOverride[zone] ? std::clamp(live.slotOverridePercent[zone], 0, 100)
                                 : intensityBarOf(live.engines[zone].slotIntensity);
}

}  // namespace

LuZoneDialog::LuZoneDialog(LuDmxSpace& space, std::size_t zone, std::string caption)
    : space_(space), zone_(std::min(zone, kCueSlots - 1)), caption_(std::move(caption)) {
  intensity_ = shownIntensity(*space_.lock(), zone_);
}

ZoneDialogView LuZoneDialog::View() {
  const LuDmxSpace::Guard space = space_.lock();
  ZoneDialogView view;
  view.caption = caption_;
  view.intensity = intensity_;
  view.manual = space->liveCue.slotOverride[zone_];
  view.modeText = view.manual ? "MANUAL" : "AUTO";
  view.speed = space->liveCue.engines[zone_].speed;
  view.locked = space->zoneLocks[zone_];
  view.lockText = view.locked ? "Zone lock" : "Zone unlock";
  return view;
}

void LuZoneDialog::SetIntensity(std::int32_t position) {
  // The position is clamped before it is stored or written, so 130 becomes 100 and -5 becomes 0.
  intensity_ = std::clamp(position, 0, 100);
  const LuDmxSpace::Guard space = space_.lock();
  LuCue& live = space->liveCue;
  if (live.slotOverride[zone_]) {
    live.slotOverridePercent[zone_] = intensity_;
  } else {
    live.engines[zone_].slotIntensity = intensityOfBar(intensity_);
  }
}

void LuZoneDialog::ToggleMode() {
  const LuDmxSpace::Guard space = space_.lock();
  LuCue& live = space->liveCue;
  // Switching to MANUAL seeds the override with the current bar so the output level holds.
  // Switching back re-reads the bar from the engine, dropping the manual value.
  live.slotOverride[zone_] = !live.slotOverride[zone_];
  if (live.slotOverride[zone_]) {
    live.slotOverridePercent[zone_] = intensity_;
  } else {
    intensity_ = intensityBarOf(live.engines[zone_].slotIntensity);
  }
}

void LuZoneDialog::SetSpeed(std::int32_t position) {
  // The lock is held only while this expression runs; -150 is written as -100.
  space_.lock()->liveCue.engines[zone_].speed = std::clamp(position, -100, 100);
}

void LuZoneDialog::ToggleLock() {
  const LuDmxSpace::Guard space = space_.lock();
  space->zoneLocks[zone_] = !space->zoneLocks[zone_];
}
