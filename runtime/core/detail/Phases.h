#pragma once

#include <cstdint>

namespace Runtime::detail
{

// The per-frame calls a component type defines, found at AddComponent<T> time: the loop skips the
// others.
enum PhaseBits : uint8_t
{
    PHASE_FIXED = 1,
    PHASE_UPDATE = 2,
    PHASE_LATE = 4,
    PHASE_ALL = 7,
};
constexpr int PHASE_COUNT = 3;

} // namespace Runtime::detail
