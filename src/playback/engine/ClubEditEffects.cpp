/*
 * Keeps every scene of every stored sequence in step when a fixture's channels are moved, removed
 * or copied. Each operation turns the 1-based start and count into a 0-based inclusive channel
 * range and then visits all scenes. Moving and copying collect the range's statuses and generators
 * (taking them out when moving) and set them again shifted by the distance between the starts.
 * Fine-channel and partner references that point inside the range shift with them. Each function
 * requires a LuDmxSpace::Guard argument but never uses it.
 */
#include "playback/engine/ClubEditEffects.h"

#include <utility>
#include <vector>

namespace {

struct ChannelRange {
  std::int64_t first;
  std::int64_t last;

  static ChannelRange ofFixture(std::int32_t start, std::int32_t count) {
    // Start 1 with count 3 gives channels 0..2. The 64-bit sum keeps start + count from
    // overflowing.
    return {std::int64_t{start} - 1, std::int64_t{start} + count - 2};
  }
  bool holds(std::int64_t channel) const { return channel >= first && channel <= last; }
};

std::int32_t shifted(std::int32_t channel, std::int64_t delta) { return static_cast<std::int32_t>(channel + delta); }

LuChStatus withReferencesShifted(LuChStatus status, ChannelRange range, std::int64_t delta) {
  // Only references into the range shift; a fine channel or partner outside it stays as it was.
  if (status.kind == LuChStatus::kCoarse && range.holds(status.fineChannel))
    status.fineChannel = shifted(status.fineChannel, delta);
  if (status.pairRole != LuChStatus::kNoPair && range.holds(status.partner))
    status.partner = shifted(status.partner, delta);
  return status;
}

// The range's entries of one scene, taken out of it when move is set.
template <class T>
std::vector<typename ChannelMap<T>::Entry> takeRange(ChannelMap<T>& map, ChannelRange range, bool move) {
  std::vector<typename ChannelMap<T>::Entry> taken;
  // Entries are copied first and erased afterwards, so a move reads the whole range before any of
  // it is removed.
  for (const auto& entry : map)
    if (range.holds(entry.first)) taken.push_back(entry);
  if (move) map.eraseIf([range](const auto& entry) { return range.holds(entry.first); });
  return taken;
}

void relocate(LuScene& scene, ChannelRange range, std::int64_t delta, bool move) {
  // Both maps are collected before anything is set, so an overlapping destination is never read
  // back as source. Channels 0..2 moved by +1 land on 1..3, each moved once.
  const auto statuses = takeRange(scene.statuses, range, move);
  const auto generators = takeRange(scene.generators, range, move);
  for (const auto& [channel, status] : statuses)
    scene.statuses.set(shifted(channel, delta), withReferencesShifted(status, range, delta));
  for (const auto& [channel, generator] : generators) scene.generators.set(shifted(channel, delta), generator);
}

template <class Change>
void forEveryScene(LuSeque& store, Change change) {
  for (const auto& sequence : store.sequences)
    for (LuScene& scene : sequence->scenes) change(scene);
}

}  // namespace

void MoveFixtureChannels(LuSeque& store, std::int32_t oldStart, std::int32_t newStart, std::int32_t count,
                         const LuDmxSpace::Guard&) {
  const ChannelRange range = ChannelRange::ofFixture(oldStart, count);
  const std::int64_t delta = std::int64_t{newStart} - oldStart;
  // A zero distance or a count of zero or less leaves the store unchanged.
  if (delta == 0 || count <= 0) return;
  forEveryScene(store, [&](LuScene& scene) { relocate(scene, range, delta, true); });
}

void RemoveFixtureChannels(LuSeque& store, std::int32_t start, std::int32_t count, const LuDmxSpace::Guard&) {
  const ChannelRange range = ChannelRange::ofFixture(start, count);
  forEveryScene(store, [&](LuScene& scene) {
    // Removing shifts no other channels and leaves references to the removed channels as they
    // were.
    scene.statuses.eraseIf([range](const auto& entry) { return range.holds(entry.first); });
    scene.generators.eraseIf([range](const auto& entry) { return range.holds(entry.first); });
  });
}

void CopyFixtureChannels(LuSeque& store, std::int32_t fromStart, std::int32_t toStart, std::int32_t count,
                         const LuDmxSpace::Guard&) {
  const ChannelRange range = ChannelRange::ofFixture(fromStart, count);
  const std::int64_t delta = std::int64_t{toStart} - fromStart;
  // Copying keeps the source entries; the copies overwrite whatever sits at the destination.
  if (delta == 0 || count <= 0) return;
  forEveryScene(store, [&](LuScene& scene) { relocate(scene, range, delta, false); });
}
