#pragma once

#include <cstdint>

#include "playback/generators/Generator.h"
#include "playback/generators/PanTiltGen.h"

// What the generator editor's controls do to one fixture's pan generator p and tilt generator
// t. The "changed" and "other" axes of the base edits are p and t for the pan bars, t and p for
// the tilt bars.

void refreshPartnerSpeeds(LuGenerator& p, LuGenerator& t);

// Amplitude 0..100 percent.
void setMasterAmplitude(LuGenerator& p, LuGenerator& t, std::int32_t percent);
// Speed bar -100..100, mapped to 10..1000 percent.
void setMasterSpeed(LuGenerator& p, LuGenerator& t, std::int32_t bar);
// Phase 0..359 degrees.
void setMasterPhase(LuGenerator& p, LuGenerator& t, std::int32_t degrees);
// Choosing the side already active changes nothing; the other side reverses both axes.
void setMasterDirection(LuGenerator& p, LuGenerator& t, bool side);

// Base edits fold the modifiers of both axes into the base values, so the figure keeps its look
// while the bar becomes absolute again.
void setBaseAmplitude(LuGenerator& changed, LuGenerator& other, std::int32_t amplitude);
void setBaseSpeed(LuGenerator& changed, LuGenerator& other, std::int32_t speed);
void setBasePhase(LuGenerator& changed, LuGenerator& other, std::int32_t degrees);

// Every field of the preset, running phase included; enabled, with the fixture's invert flags.
void applyPreset(LuGenerator& p, LuGenerator& t, const LuPanTiltGen& preset, bool invertPan, bool invertTilt);
