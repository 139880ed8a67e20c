#pragma once

#include <cstdint>

namespace Runtime::detail
{

// Whether a GL context is current, and which one. GPU objects remember the generation they were
// created in and only delete their handles while that same context is alive: a mesh that outlives
// its window just drops its (already freed) names.
struct GraphicsContext
{
    static bool Available();
    static uint32_t Generation();
    // Called by the window when it creates / destroys its context.
    static void Begin();
    static void End();
    static bool IsCurrent(uint32_t generation) { return Available() && generation == Generation(); }
};

} // namespace Runtime::detail
