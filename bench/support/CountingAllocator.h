#pragma once

#include <cstddef>

// Heap allocations made by this benchmark program so far: every benchmark links CountingAllocator.cpp,
// which counts malloc, calloc and realloc (and so operator new and the libraries' own allocations).
size_t AllocationCount();
// Only the C++ allocations (operator new), for frames where a driver's own mallocs would drown ours.
size_t NewAllocationCount();
