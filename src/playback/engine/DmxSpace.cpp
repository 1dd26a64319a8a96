/*
 * Manual channel control on the shared state. Live, a value is written and held so the frame pass
 * leaves it alone; in edit mode it is recorded into the sequence under edit and released, so the
 * scene drives it.
 */
#include "playback/engine/DmxSpace.h"

LuScene* DmxSpaceState::EditedScene() {
  if (editScene < 0 || static_cast<std::size_t>(editScene) >= editSequence->scenes.size()) return nullptr;
  return &editSequence->scenes[static_cast<std::size_t>(editScene)];
}

void DmxSpaceState::Record(std::int32_t channel, const LuChStatus& status) {
  LuScene* edited = EditedScene();
  if (!edited) return;
  edited->SetStatus(channel, status);
  // The other scenes get the same status with value 0, so every scene of the sequence carries the
  // channel; scenes that already have it keep their own value.
  LuChStatus silent = status;
  silent.value = 0;
  for (LuScene& scene : editSequence->scenes)
    if (!scene.HasChannel(channel)) scene.SetStatus(channel, silent);
}

void DmxSpaceState::SetManual(std::int32_t channel, std::uint8_t value) {
  if (!inRange(channel)) return;
  SetChannel(channel, value);
  if (!editMode) {
    SetHeld(channel, true);
    return;
  }
  Record(channel, {.value = value, .kind = LuChStatus::kSingle});
  SetHeld(channel, false);
}

void DmxSpaceState::SetManual16(std::int32_t coarse, std::int32_t fine, std::uint16_t value) {
  if (!inRange(coarse) || !inRange(fine)) return;
  // E.g. 4660 splits into 18 for the coarse channel and 52 for the fine one.
  const auto high = static_cast<std::uint8_t>(value >> 8);
  const auto low = static_cast<std::uint8_t>(value);
  SetChannel(coarse, high);
  SetChannel(fine, low);
  if (!editMode) {
    SetHeld(coarse, true);
    SetHeld(fine, true);
    return;
  }
  Record(coarse, {.value = high, .kind = LuChStatus::kCoarse, .fineChannel = fine});
  SetHeld(coarse, false);
  Record(fine, {.value = low, .kind = LuChStatus::kFine});
  SetHeld(fine, false);
}

void DmxSpaceState::ReleaseManual(std::int32_t channel) {
  if (editMode)
    editSequence->RemoveChannelEverywhere(channel);
  else
    SetHeld(channel, false);
}

void DmxSpaceState::LinkPanTilt(std::int32_t pan, std::int32_t tilt) {
  LuScene* scene = EditedScene();
  if (!scene) return;
  LuChStatus panStatus = scene->StatusOf(pan);
  LuChStatus tiltStatus = scene->StatusOf(tilt);
  // Only a single or coarse pan can be linked. Both channels are written with partner set to the
  // tilt, and a tilt missing from the scene is added this way.
  if (panStatus.kind != LuChStatus::kSingle && panStatus.kind != LuChStatus::kCoarse) return;
  const auto mark = [&](std::int32_t channel, LuChStatus status, std::uint8_t role) {
    status.pairRole = role;
    status.partner = tilt;
    scene->SetStatus(channel, status);
  };
  mark(pan, panStatus, LuChStatus::kPan);
  mark(tilt, tiltStatus, LuChStatus::kTilt);
  // Fine channels are marked only for a coarse pan, and the tilt's fine channel comes from its
  // recorded status.
  if (panStatus.kind != LuChStatus::kCoarse) return;
  mark(panStatus.fineChannel, scene->StatusOf(panStatus.fineChannel), LuChStatus::kPan);
  mark(tiltStatus.fineChannel, scene->StatusOf(tiltStatus.fineChannel), LuChStatus::kTilt);
}
