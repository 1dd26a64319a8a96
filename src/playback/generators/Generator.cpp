/*
 * Generator members that need the shared factors, the record code or range rules; the one-argument
 * Advance and the two-argument Apply read the cue-wide factors on each call.
 */
#include "playback/generators/Generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/SafeTruncate.h"
#include "library/RecordIo.h"
#include "playback/generators/SharedGenFactors.h"

void LuGenerator::Advance() { Advance(sharedGenSpeed()); }

std::int64_t LuGenerator::Apply(std::int64_t value, bool singleByte) const {
  return Apply(value, singleByte, sharedGenAmplitude());
}

std::int64_t LuGenerator::Apply(std::int64_t value, bool singleByte, double sharedAmplitude) const {
  return truncateToInt64(std::sin(SineArgument()) * OffsetScale(singleByte, sharedAmplitude) +
                         static_cast<double>(value));
}

// At least 1 percent, so a speed can never be scaled to zero; amplitude percent is held to 0-100.
void LuGenerator::SetSpeedPercent(std::int32_t p) { speedPercent = std::max(p, 1); }

void LuGenerator::SetAmplitudePercent(std::int32_t p) { amplitudePercent = std::clamp(p, 0, 100); }

void LuGenerator::SetBaseAmplitude(std::int32_t a) {
  // Setting a base value resets its percent (for phase, its modifier) so the new base takes effect
  // unscaled.
  amplitude = a;
  amplitudePercent = 100;
}

void LuGenerator::SetBaseSpeed(std::int32_t s) {
  speed = s;
  speedPercent = 100;
}

void LuGenerator::SetBasePhase(std::int32_t p) {
  phase = p;
  phaseModifier = 0;
}

bool LuGenerator::SameFigure(const LuGenerator& prevPan, const LuGenerator& prevTilt, const LuGenerator& pan,
                             const LuGenerator& tilt) {
  const auto sign = [](const LuGenerator& g) { return g.direction ? 1 : -1; };
  const auto sameShape = [](const LuGenerator& a, const LuGenerator& b) {
    return a.enabled == b.enabled && a.amplitude == b.amplitude && a.speed == b.speed && a.phase == b.phase;
  };
  // Directions compare only as a product: both axes reversed (-1 * -1) matches neither reversed (1
  // * 1), while one reversed does not.
  return prevPan.enabled && prevTilt.enabled && pan.enabled && tilt.enabled &&
         sign(prevPan) * sign(prevTilt) == sign(pan) * sign(tilt) && sameShape(prevPan, pan) &&
         sameShape(prevTilt, tilt);
}

void LuGenerator::Write(OutStream& out) const { writeRecord(out, *this); }

void LuGenerator::Read(InStream& in) { readRecord(in, *this, true); }
