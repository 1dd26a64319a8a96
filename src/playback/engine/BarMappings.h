#pragma once

#include <cstdint>

// The positions of the speed, amplitude, modifier and intensity bars and the values they stand for.

// Generator speed bar -100..100 to the factor 0.125..3.984375, and back.
double genSpeedFactorOfBar(std::int32_t position);
std::int32_t genSpeedBarOfFactor(double factor);

// Generator amplitude bar 0..100 to the factor 0.0..1.0, and back (rounded).
double genAmplitudeOfBar(std::int32_t position);
std::int32_t genAmplitudeBarOf(double factor);

// Generator editor's speed modifier bar -100..100 to the speed percent 10..1000, and back.
std::int32_t speedPercentOfBar(std::int32_t position);
std::int32_t speedBarOfPercent(std::int32_t percent);

// Intensity bar 0..100 to the factor, and back rounded down.
double intensityOfBar(std::int32_t position);
std::int32_t intensityBarOf(double factor);
