#include "runtime/core/DeepLinkSystem.h"

#include "runtime/core/DeepLinks.h"
#include "runtime/core/Engine.h"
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
    _links.clear();
    _instance.Poll(_links);
    if (_links.empty() || !_engine)
        return;
    DeepLinks& links = _engine->State<DeepLinks>();
    for (const std::string& link : _links)
        links.Activated.Raise(link);
}

} // namespace Runtime
