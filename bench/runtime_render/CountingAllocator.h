#pragma once

#include <cstddef>

// C++ heap allocations made by this program so far (the GL driver's own mallocs are not counted).
size_t AllocationCount();
