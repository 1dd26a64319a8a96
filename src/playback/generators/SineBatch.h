#pragma once

#include <cstddef>

// sines[i] = sin(arguments[i]) for n values, vectorised where the processor allows. The results
// may differ from std::sin in the last bits.
void sinBatch(const double* arguments, double* sines, std::size_t n);
