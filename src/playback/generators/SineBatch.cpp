/*
 * Takes the vector path only when it was built in and the processor reports both AVX2 and FMA,
 * checked once at start-up; otherwise calls std::sin per value.
 */
#include "playback/generators/SineBatch.h"

#include <cmath>

#ifdef LUMETRA_AVX2_SINE
void sinBatchAvx2(const double* arguments, double* sines, std::size_t n);

namespace {

const bool kHasAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");

}  // namespace
#endif

void sinBatch(const double* arguments, double* sines, std::size_t n) {
#ifdef LUMETRA_AVX2_SINE
  if (kHasAvx2) return sinBatchAvx2(arguments, sines, n);
#endif
  for (std::size_t i = 0; i < n; ++i) sines[i] = std::sin(arguments[i]);
}
