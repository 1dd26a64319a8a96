/*
 * Keeps the two factors in atomics that start at 1.0; relaxed order makes each load and store
 * whole but orders no other memory around it.
 */
#include "playback/generators/SharedGenFactors.h"

#include <atomic>

namespace {

std::atomic<double> genAmplitude{1.0};
std::atomic<double> genSpeed{1.0};

}  // namespace

double sharedGenAmplitude() { return genAmplitude.load(std::memory_order_relaxed); }
double sharedGenSpeed() { return genSpeed.load(std::memory_order_relaxed); }
void setSharedGenAmplitude(double factor) { genAmplitude.store(factor, std::memory_order_relaxed); }
void setSharedGenSpeed(double factor) { genSpeed.store(factor, std::memory_order_relaxed); }
