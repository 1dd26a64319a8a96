/*
 * Applies the generator editor's controls to one fixture's pan and tilt generators. Master edits
 * write the same value to both axes. Base edits clamp the changed axis and rewrite the other axis
 * from its effective value. After speed or phase changes, refreshPartnerSpeeds gives each axis the
 * other's effective speed, which the phase offsets then read.
 */
#include "playback/manual/GeneratorPairEdits.h"

#include <algorithm>

#include "common/SafeTruncate.h"
#include "playback/engine/BarMappings.h"

namespace {

// Clamps to the int32 range before the cast, so a huge effective value saturates instead of
// wrapping.
std::int32_t truncated(double value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(truncateToInt64(value), INT32_MIN, INT32_MAX));
}

}  // namespace

void refreshPartnerSpeeds(LuGenerator& p, LuGenerator& t) {
  // Pan's speed is captured first, so tilt receives the value pan had before its own partner speed
  // was set.
  const double panSpeed = p.effectiveSpeed();
  p.SetPartnerSpeed(t.effectiveSpeed());
  t.SetPartnerSpeed(panSpeed);
}

void setMasterAmplitude(LuGenerator& p, LuGenerator& t, std::int32_t percent) {
  p.SetAmplitudePercent(percent);
  t.SetAmplitudePercent(percent);
}

void setMasterSpeed(LuGenerator& p, LuGenerator& t, std::int32_t bar) {
  // The bar is clamped before mapping, so a bar of 150 maps like 100.
  const std::int32_t percent = speedPercentOfBar(std::clamp(bar, -100, 100));
  p.SetSpeedPercent(percent);
  t.SetSpeedPercent(percent);
  refreshPartnerSpeeds(p, t);
}

void setMasterPhase(LuGenerator& p, LuGenerator& t, std::int32_t degrees) {
  // Clamped, not wrapped: 400 degrees becomes 359.
  p.phaseModifier = t.phaseModifier = std::clamp(degrees, 0, 359);
  refreshPartnerSpeeds(p, t);
}

void setMasterDirection(LuGenerator& p, LuGenerator& t, bool side) {
  // Directions are flipped rather than set, so a repeated choice of the same side must return
  // early or it would reverse the figure again; only pan's masterDirection is compared.
  if (side == p.masterDirection) return;
  p.masterDirection = t.masterDirection = side;
  p.direction = !p.direction;
  t.direction = !t.direction;
}

void setBaseAmplitude(LuGenerator& changed, LuGenerator& other, std::int32_t amplitude) {
  changed.SetBaseAmplitude(std::clamp(amplitude, 0, 128));
  other.SetBaseAmplitude(truncated(other.effectiveAmplitude()));
}

void setBaseSpeed(LuGenerator& changed, LuGenerator& other, std::int32_t speed) {
  changed.SetBaseSpeed(std::clamp(speed, 1, 255));
  // Kept at least 1, so an effective speed of 0.4, truncated to 0, still becomes 1.
  other.SetBaseSpeed(std::max(truncated(other.effectiveSpeed()), 1));
  // Both partners, so the phase offsets below see the new speeds on either axis.
  refreshPartnerSpeeds(changed, other);
  // Both offsets are read before either base phase is written, so neither read comes after the
  // other axis's write.
  const std::int32_t changedOffset = changed.PhaseOffset();
  const std::int32_t otherOffset = other.PhaseOffset();
  changed.SetBasePhase(changedOffset);
  other.SetBasePhase(otherOffset);
}

void setBasePhase(LuGenerator& changed, LuGenerator& other, std::int32_t degrees) {
  // Partner speeds are refreshed first, so other's PhaseOffset uses current speeds.
  refreshPartnerSpeeds(changed, other);
  changed.SetBasePhase(std::clamp(degrees, 0, 359));
  other.SetBasePhase(other.PhaseOffset());
}

void applyPreset(LuGenerator& p, LuGenerator& t, const LuPanTiltGen& preset, bool invertPan, bool invertTilt) {
  p = preset.pan;
  t = preset.tilt;
  // Set after the copy, so the preset's enabled and invert fields never survive.
  p.enabled = t.enabled = true;
  p.invert = invertPan;
  t.invert = invertTilt;
  refreshPartnerSpeeds(p, t);
}
