/*
 * Drives the program's own output tick without hardware. A stored cue is recalled into the live
 * cue under the space lock. RenderLink then prints each frame the tick sends and reports beats on
 * chosen ticks, while a synthetic clock steps one output period per tick.
 */
#include "cli/CueRender.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "app/OutputTick.h"
#include "output/OutputLink.h"
#include "output/OutputPeriod.h"
#include "playback/engine/CueRecall.h"

namespace {

// For example, channels 0-2 holding 255, 0 and 10 give "255,0,10\n".
std::string frameLine(const DmxImage::Values& frame, ChannelRange channels) {
  std::string line;
  for (int channel = channels.first; channel <= channels.last; ++channel) {
    if (channel != channels.first) line += ',';
    line += std::to_string(frame[static_cast<std::size_t>(channel)]);
  }
  line += '\n';
  return line;
}

// Prints every frame the tick sends and hears a beat on the listed ticks.
class RenderLink final : public OutputLink {
 public:
  RenderLink(const RenderTicks& ticks, std::ostream& out) : beats_(ticks.beats), channels_(ticks.channels), out_(out) {
    // Sorted so TakeBeat can use a binary search.
    std::sort(beats_.begin(), beats_.end());
  }

  // The number of frames sent so far serves as the tick index that is checked against the beat
  // list.
  bool TakeBeat() override { return std::binary_search(beats_.begin(), beats_.end(), sent_); }
  void Send(const DmxImage::Values& frame) override {
    out_ << frameLine(frame, channels_);
    ++sent_;
  }

 private:
  std::vector<std::int64_t> beats_;
  ChannelRange channels_;
  std::ostream& out_;
  std::int64_t sent_ = 0;
};

}  // namespace

bool recallStoredCue(LuDmxSpace& space, LuSeque& store, std::int32_t number) {
  const LuCue* cue = store.FindCue(number);
  if (!cue) return false;
  // The lock is held over both the recall and the amplitude update, so the tick never sees a
  // half-recalled cue.
  const auto guard = space.lock();
  LuCue& live = guard->liveCue;
  RecallCue(live, *cue, guard->zoneLocks, false);
  // Passes the cue's own amplitude back through its setter to apply it as the shared generator
  // amplitude.
  live.SetGenAmplitude(live.genAmplitude);
  return true;
}

void renderTicks(LuDmxSpace& space, const RenderTicks& ticks, std::vector<BlacOutPair> blackout, std::ostream& out) {
  RenderLink link(ticks, out);
  OutputTick tick(space, {&link});
  tick.SetMusic(ticks.music);
  tick.SetBlackoutPairs(std::move(blackout));
  // Blackout is turned on so the given pairs are written over every frame.
  tick.SetBlackout(true);
  // The clock starts at the epoch and each tick adds one period, so the output does not depend on
  // wall time.
  auto now = OutputTick::Clock::time_point{};
  for (std::int64_t i = 0; i < ticks.count; ++i) tick.Tick(now += std::chrono::milliseconds(kOutputPeriodMs));
}
