/*
 * Drives the selected fixtures' pan and tilt from one shared pad position. update takes the
 * selection and reads the first typed fixture's bit depth. moveTo stores x_ and y_ and writes them
 * to every usable fixture under a single space lock, and arrow and pressAuto resend from that
 * stored position. releaseAuto hands the channels back, and refresh builds the window's view under
 * one lock, with the two controller strips sharing the same selection through strips_.
 */
#include "playback/manual/ManualPanTilt.h"

#include <algorithm>
#include <array>

namespace {

// The only steps setResolution accepts.
constexpr std::array<std::int32_t, 6> kResolutions{1, 16, 32, 64, 128, 256};

// Mirrors a value across the 16-bit range for an inverted axis, e.g. 0x1000 becomes 0xEFFF.
std::uint16_t complement(std::uint16_t value) { return static_cast<std::uint16_t>(65535 - value); }

}  // namespace

std::uint16_t arrowMoved(std::uint16_t position, bool towardsMaximum, bool eightBit, std::int32_t step) {
  // An 8-bit head moves by fixed, unequal steps.
  const std::int32_t up = eightBit ? 255 : step;
  const std::int32_t down = eightBit ? 511 : step;
  const std::int32_t moved = position + (towardsMaximum ? down : -up);
  // Clamping in 32 bits stops at the pad's ends: 65500 moved towards the maximum by 256 gives
  // 65756, stored as 65535.
  return static_cast<std::uint16_t>(std::clamp(moved, 0, 65535));
}

LuPanTiltControl::LuPanTiltControl(LuDmxSpace& space)
    : space_(space), strips_(space, {panTiltControlFunction(1), panTiltControlFunction(2)}) {}

bool LuPanTiltControl::update(const FixtureSelection& selection) {
  const bool firstChanged = strips_.update(selection);
  const LuClubDevice* first = strips_.targets().first();
  // With no typed fixture selected the control acts as 8-bit, so the mouse step reads 256 and
  // setResolution is ignored.
  eightBit_ = !first || first->type->panTilt.eightBit;
  return firstChanged;
}

void LuPanTiltControl::moveTo(std::uint16_t x, std::uint16_t y) {
  x_ = x;
  y_ = y;
  auto state = space_.lock();
  for (const auto& fixture : strips_.targets().selection()) {
    if (!fixture) continue;
    const auto channels = panTiltChannelsOf(*fixture);
    if (!channels) continue;
    // Inversion follows the pad axis, not the channel: after a swap in panTiltChannelsOf, x and
    // panInvert both go to the tilt channel.
    const std::uint16_t pan = fixture->panInvert ? complement(x) : x;
    const std::uint16_t tilt = fixture->tiltInvert ? complement(y) : y;
    if (channels->eightBit) {
      // An 8-bit fixture gets only the high byte, e.g. 0xEFFF sends 0xEF.
      state->SetManual(channels->pan, static_cast<std::uint8_t>(pan >> 8));
      state->SetManual(channels->tilt, static_cast<std::uint8_t>(tilt >> 8));
    } else {
      state->SetManual16(channels->pan, channels->panFine, pan);
      state->SetManual16(channels->tilt, channels->tiltFine, tilt);
    }
    if (state->editMode) state->LinkPanTilt(channels->pan, channels->tilt);
  }
}

void LuPanTiltControl::setResolution(std::int32_t step) {
  if (eightBit_ || std::find(kResolutions.begin(), kResolutions.end(), step) == kResolutions.end()) return;
  step_ = step;
}

void LuPanTiltControl::arrow(PadArrow arrow) {
  const bool towardsMaximum = arrow == PadArrow::Down || arrow == PadArrow::Right;
  std::uint16_t x = x_;
  std::uint16_t y = y_;
  if (arrow == PadArrow::Left || arrow == PadArrow::Right)
    x = arrowMoved(x, towardsMaximum, eightBit_, step_);
  else
    y = arrowMoved(y, towardsMaximum, eightBit_, step_);
  moveTo(x, y);
}

void LuPanTiltControl::releaseAuto() {
  auto state = space_.lock();
  for (const auto& fixture : strips_.targets().selection()) {
    if (!fixture) continue;
    const auto channels = panTiltChannelsOf(*fixture);
    if (!channels) continue;
    state->ReleaseManual(channels->pan);
    state->ReleaseManual(channels->tilt);
    if (channels->eightBit) continue;
    state->ReleaseManual(channels->panFine);
    state->ReleaseManual(channels->tiltFine);
  }
}

PanTiltView LuPanTiltControl::refresh() {
  auto state = space_.lock();
  PanTiltView view{x_, y_, mouseStep(), eightBit_, false, strips_.refresh(*state)};
  if (const LuClubDevice* first = strips_.targets().first())
    if (const auto channels = panTiltChannelsOf(*first)) view.held = state->IsHeld(channels->pan);
  return view;
}
