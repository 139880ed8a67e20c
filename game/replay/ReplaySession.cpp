/*
 * Hands out the session held as state of the current engine.
 */
#include "game/replay/ReplaySession.h"

#include "runtime/core/Engine.h"

ReplaySession& ReplaySession::Current()
{
    return Runtime::Engine::CurrentState<ReplaySession>();
}
