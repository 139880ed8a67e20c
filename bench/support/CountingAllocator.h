#pragma once

#include <cstddef>

// Heap allocations made by this benchmark program so far: every benchmark links the replaced global
// operator new of CountingAllocator.cpp (the GL driver's own mallocs are not counted).
size_t AllocationCount();
