/*
 * Polls the SingleInstance at the start of each frame and raises each link it yields through the
 * engine's DeepLinks state, in stored order. Nothing is raised until OnStart has supplied the
 * engine.
 */
#include "runtime/core/DeepLinkSystem.h"

#include "runtime/core/DeepLinks.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/platform/SingleInstance.h"

namespace Runtime
{

DeepLinkSystem::DeepLinkSystem(SingleInstance& instance) : _instance(instance) {}

void DeepLinkSystem::OnStart(Engine& engine)
{
    _engine = &engine;
}

void DeepLinkSystem::OnFrameBegin()
{
    // Emptied first so that links from the previous frame cannot be raised twice.
    _links.clear();
    _instance.Poll(_links);
    if (_links.empty() || !_engine)
        return;
    DeepLinks& links = _engine->State<DeepLinks>();
    for (const std::string& link : _links)
    {
        // Never the link itself: it may carry a tournament's password.
        Log::Info("A link was handed over by another launch");
        links.Activated.Raise(link);
    }
}

} // namespace Runtime
