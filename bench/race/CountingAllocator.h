#pragma once

#include <cstddef>

// Heap allocations made so far by this program (operator new is replaced in CountingAllocator.cpp).
size_t AllocationCount();
