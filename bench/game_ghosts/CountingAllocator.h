#pragma once

#include <cstdint>

// Heap allocations made by this program so far (operator new replaced in CountingAllocator.cpp).
uint64_t AllocationCount();
