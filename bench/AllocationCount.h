#pragma once

#include <cstddef>

// Every global operator new call so far in a binary that links AllocationCount.cpp, which
// replaces the global allocator.
std::size_t allocationCount();
