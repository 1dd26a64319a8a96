#include <cmath>
#include <cstddef>

// Built with AVX2 and fast math, which lets the compiler call the C library's vector sine
// four values at a time; the only thing in this file, so nothing else is built that way.
void sinBatchAvx2(const double* arguments, double* sines, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) sines[i] = std::sin(arguments[i]);
}
