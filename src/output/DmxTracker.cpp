/*
 * Maps the pan and tilt of selected fixtures to points in a view of the current size. Each fixture
 * keeps a trail holding its last point and a colour taken in turn from the table. Each step gives
 * two dots per non-null fixture: the previous point with its colour, then the current point
 * without one.
 */
#include "output/DmxTracker.h"

#include <cmath>

namespace {

constexpr double kFullScale = 65535.0;
constexpr int kMargin = 5;

std::uint8_t valueAt(const DmxImage::Values& frame, std::int64_t channel) {
  return DmxImage::inRange(channel) ? frame[static_cast<std::size_t>(channel)] : std::uint8_t{0};
}

int scaled(std::uint16_t value, int extent) {
  // Maps 0-65535 onto margin through extent minus margin: with extent 210, value 65535 gives 205
  // and value 0 gives 5.
  return static_cast<int>(std::lround(value * (extent - 2.0 * kMargin) / kFullScale + kMargin));
}

}  // namespace

const std::array<TrackerColour, LuDmxTracker::kColours> LuDmxTracker::kColourTable{{
    {0, 255, 255},
    {255, 0, 255},
    {0, 255, 0},
    {192, 220, 192},
    {128, 128, 0},
    {128, 0, 128},
    {255, 0, 0},
    {192, 192, 192},
    {166, 202, 240},
    {0, 128, 128},
    {255, 255, 0},
}};

TrackerPoint trackerPoint(std::uint16_t pan, std::uint16_t tilt, int width, int height) {
  return {scaled(pan, width), scaled(tilt, height)};
}

void LuDmxTracker::resize(int width, int height) {
  width_ = width;
  height_ = height;
}

std::optional<TrackerPoint> LuDmxTracker::pointOf(const LuClubDevice& fixture, const DmxImage::Values& frame) const {
  if (!fixture.type || !fixture.type->panTilt.active) return std::nullopt;
  const LuPanTilt& panTilt = fixture.type->panTilt;
  // Both the fixture start and the type's channels count from 1, hence the two -1s: start 10 and
  // channel 3 read frame index 11.
  const auto at = [&](std::int32_t channel) { return valueAt(frame, std::int64_t{fixture.start} - 1 + channel - 1); };
  const int fine = panTilt.eightBit ? 0 : 1;
  const auto pan = static_cast<std::uint16_t>(at(panTilt.panCoarse) * 256 + fine * at(panTilt.panFine));
  const auto tilt = static_cast<std::uint16_t>(at(panTilt.tiltCoarse) * 256 + fine * at(panTilt.tiltFine));
  return trackerPoint(pan, tilt, width_, height_);
}

std::vector<TrackerDot> LuDmxTracker::step(const std::vector<std::shared_ptr<LuClubDevice>>& selection,
                                           const DmxImage::Values& frame) {
  std::vector<TrackerDot> dots;
  for (const auto& fixture : selection) {
    if (!fixture) continue;
    // Trails are keyed by the shared pointer. A new fixture takes the next colour, wrapping after
    // eleven.
    auto [trail, isNew] = trails_.try_emplace(fixture);
    if (isNew) trail->second.colour = kColourTable[nextColour_++ % kColours];
    Trail& state = trail->second;
    dots.push_back({state.last, state.colour});
    // A fixture without active pan/tilt keeps its last point, so both of its dots coincide.
    if (const auto point = pointOf(*fixture, frame)) state.last = *point;
    dots.push_back({state.last, std::nullopt});
  }
  return dots;
}
