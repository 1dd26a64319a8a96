#include "output/BlackoutFrame.h"

// Works on a copy; a later pair for the same channel wins.
DmxImage::Values withBlackout(const DmxImage::Values& values, std::span<const BlacOutPair> pairs) {
  DmxImage::Values frame = values;
  for (const BlacOutPair& pair : pairs)
    if (DmxImage::inRange(pair.channel)) frame[static_cast<std::size_t>(pair.channel)] = pair.value;
  return frame;
}
