#pragma once

#include <cstdint>

namespace Runtime::UI
{

// Bumped whenever a component the canvas walk looks for (rect, graphic, canvas group, mask, canvas) is made
// or destroyed, so a canvas's cached view of its tree is rebuilt before it is used again.
struct ComponentEpoch
{
    static inline uint32_t value = 1;
    static void Bump() { ++value; }
};

} // namespace Runtime::UI
