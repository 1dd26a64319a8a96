#include "cli/CueRender.h"

#include <algorithm>
#include <string>

#include "output/BlackoutFrame.h"
#include "playback/engine/ComputeFrame.h"
#include "playback/engine/CueRecall.h"

namespace {

std::string frameLine(const DmxImage::Values& frame, ChannelRange channels) {
  std::string line;
  for (int channel = channels.first; channel <= channels.last; ++channel) {
    if (channel != channels.first) line += ',';
    line += std::to_string(frame[static_cast<std::size_t>(channel)]);
  }
  line += '\n';
  return line;
}

}  // namespace

bool recallStoredCue(LuDmxSpace& space, LuSeque& store, std::int32_t number) {
  const LuCue* cue = store.FindCue(number);
  if (!cue) return false;
  const auto guard = space.lock();
  LuCue& live = guard->liveCue;
  RecallCue(live, *cue, guard->zoneLocks, false);
  live.SetGenAmplitude(live.genAmplitude);
  return true;
}

void renderTicks(LuDmxSpace& space, const RenderTicks& ticks, std::span<const BlacOutPair> blackout,
                 std::ostream& out) {
  std::vector<std::int64_t> beats = ticks.beats;
  std::sort(beats.begin(), beats.end());
  for (std::int64_t tick = 0; tick < ticks.count; ++tick) {
    DmxImage::Values frame;
    {
      const auto guard = space.lock();
      ComputeFrame(*guard, ticks.music, std::binary_search(beats.begin(), beats.end(), tick));
      frame = withBlackout(guard->values, blackout);
    }
    out << frameLine(frame, ticks.channels);
  }
}
