#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>

#include "common/SafeTruncate.h"
#include "library/RecordDescription.h"
#include "library/Stringio.h"

// A sine oscillator on one channel of a scene; a pan and a tilt generator together draw a figure
// around the scene's position.
struct LuGenerator {
  static constexpr std::int32_t recordVersion = 4;
  static constexpr std::int32_t oldestVersion = 1;
  static constexpr const char* refusal = "unsupported file format";
  // The version alone: enough to meet a version this program refuses.
  static constexpr std::size_t minBytes = 4;

  bool enabled = false;
  bool masterDirection = true;
  std::int32_t speedPercent = 100;
  std::int32_t amplitudePercent = 100;
  std::int32_t phaseModifier = 0;
  bool direction = true;
  bool invert = false;
  std::int32_t amplitude = 128;
  std::int32_t speed = 255;
  std::int32_t phase = 0;
  // Running state, not stored.
  double angle = 0.0;
  double lastAngle = 0.0;
  double partnerSpeed = 1.0;

  double effectiveAmplitude() const { return amplitude * (amplitudePercent * 0.01); }
  double effectiveSpeed() const { return speed * (speedPercent * 0.01); }
  // Degrees.
  std::int32_t PhaseOffset() const {
    // Without a modifier the ratio cannot matter unless it overflows, which a partner speed of
    // at least 1 rules out; the output tick saves the division.
    if (phaseModifier == 0 && partnerSpeed >= 1.0) return phase % 360;
    const double speedNow = effectiveSpeed();
    const double ratio = speedNow > partnerSpeed ? speedNow / partnerSpeed : 1.0;
    return static_cast<std::int32_t>(truncateToInt64(phase + phaseModifier * ratio) % 360);
  }

  // With the shared generator speed and amplitude; the output tick reads them once per frame
  // and passes them in.
  void Advance();
  void Advance(double sharedSpeed) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    const double step = effectiveSpeed() * sharedSpeed;
    angle = lastAngle + step * (direction ? 1.0 : -1.0) * 2.0 * std::numbers::pi * 0.000625;
    if (angle > kTwoPi)
      angle -= kTwoPi;
    else if (angle < -kTwoPi)
      angle += kTwoPi;
    lastAngle = angle;
  }
  // value plus the sine offset; singleByte false: value is coarse * 256 + fine.
  std::int64_t Apply(std::int64_t value, bool singleByte) const;
  std::int64_t Apply(std::int64_t value, bool singleByte, double sharedAmplitude) const;
  // The two halves of Apply, for callers that take many sines at once: the sine's argument and
  // the factor of the sine.
  double SineArgument() const {
    return angle + PhaseOffset() * std::numbers::pi * (1.0 / 180.0) + (invert ? std::numbers::pi : 0.0);
  }
  double OffsetScale(bool singleByte, double sharedAmplitude) const {
    return sharedAmplitude * effectiveAmplitude() * (singleByte ? 1.0 : 256.0);
  }
  void ResetPhase() { angle = lastAngle = 0.0; }
  void CopyPhase(const LuGenerator& source) {
    angle = source.angle;
    lastAngle = source.lastAngle;
  }
  void SetPartnerSpeed(double partner) { partnerSpeed = partner; }
  void SetSpeedPercent(std::int32_t p);
  void SetAmplitudePercent(std::int32_t p);
  void SetBaseAmplitude(std::int32_t a);
  void SetBaseSpeed(std::int32_t s);
  void SetBasePhase(std::int32_t p);

  static bool SameFigure(const LuGenerator& prevPan, const LuGenerator& prevTilt, const LuGenerator& pan,
                         const LuGenerator& tilt);

  void Write(OutStream& out) const;
  // Reads any record version 1-4 over the current fields; throws UnsupportedFormat otherwise. A
  // stream that ends first leaves the fields not reached as they were.
  void Read(InStream& in);

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("enabled", self.enabled);
    visit("masterDirection", self.masterDirection, {.since = 3});
    visit("speedPercent", self.speedPercent);
    visit("amplitudePercent", self.amplitudePercent);
    visit("phaseModifier", self.phaseModifier, {.since = 3});
    visit("direction", self.direction);
    visit("invert", self.invert, {.since = 4});
    visit("amplitude", self.amplitude);
    visit("speed", self.speed);
    visit("phase", self.phase);
    // Version 2 kept it last.
    visit("masterDirection", self.masterDirection, {.since = 2, .until = 2});
  }

  bool operator==(const LuGenerator&) const = default;
};
