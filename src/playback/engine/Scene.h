#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "library/RecordDescription.h"
#include "library/Stringio.h"
#include "playback/engine/ChStatus.h"
#include "playback/engine/ChannelMap.h"
#include "playback/generators/Generator.h"

// One look of the rig: the channels it sets, a generator for each of them, and how many ticks
// it lasts at speed 0.
struct LuScene {
  static constexpr std::int32_t recordVersion = 2;
  static constexpr std::uint32_t kDefaultTime = 20;
  // Untagged and without statuses: the status count and the time.
  static constexpr std::size_t minBytes = 8;

  ChannelMap<LuChStatus> statuses;
  ChannelMap<LuGenerator> generators;
  std::uint32_t time = kDefaultTime;

  // Adds a disabled generator for a channel that has none.
  void SetStatus(std::int32_t channel, const LuChStatus& status);
  void RemoveChannel(std::int32_t channel);
  bool HasChannel(std::int32_t channel) const { return statuses.find(channel) != nullptr; }
  LuChStatus StatusOf(std::int32_t channel) const;
  std::uint8_t ValueOf(std::int32_t channel) const { return StatusOf(channel).value; }
  const ChannelMap<LuChStatus>::Entry& EntryAt(std::size_t index) const { return statuses.at(index); }
  // A copy: for a channel without a generator, a disabled default one.
  LuGenerator GeneratorOf(std::int32_t channel) const;
  void ResetGenerators();

  void Write(OutStream& out) const;
  // Throws UnsupportedFormat from a generator record.
  void Read(InStream& in, bool hasHeader);

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("statuses", self.statuses);
    visit("time", self.time);
    visit("generators", self.generators, {.since = 2, .keptIfCut = true});
  }
  // The JSON form shows the generators beside the statuses they go with.
  static constexpr std::array jsonOrder{"statuses", "generators", "time"};

  bool operator==(const LuScene&) const = default;
};
