#pragma once

#include <span>

#include "installation/Club.h"
#include "output/DmxImage.h"

// The channel values an interface sends: the space's values with every blackout pair written over
// the copy, so the space keeps its own values when blackout ends. Pairs outside the space are
// ignored.
DmxImage::Values withBlackout(const DmxImage::Values& values, std::span<const BlacOutPair> pairs);
