/*
 * Holds the process-wide flag and counter that tell GPU objects whether the context that made
 * their handles is still current.
 */
#include "runtime/render/detail/GraphicsContext.h"

namespace Runtime::detail
{

namespace
{
bool available = false;
uint32_t generation = 0;
} // namespace

bool GraphicsContext::Available()
{
    return available;
}

uint32_t GraphicsContext::Generation()
{
    return generation;
}

void GraphicsContext::Begin()
{
    ++generation;
    available = true;
}

void GraphicsContext::End()
{
    available = false;
}

} // namespace Runtime::detail
