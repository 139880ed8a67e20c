#pragma once

#include <cstddef>

// Heap allocations made so far by this program (the global operator new is replaced beside this).
size_t AllocationCount();
