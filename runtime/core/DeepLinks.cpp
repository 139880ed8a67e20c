/*
 * Fetches the current engine's DeepLinks state, throwing when no engine is current.
 */
#include "runtime/core/DeepLinks.h"

#include "runtime/core/Engine.h"

namespace Runtime
{

DeepLinks& DeepLinks::Current()
{
    return Engine::CurrentState<DeepLinks>();
}

} // namespace Runtime
