/*
 * Collects the car's modules once, indexes them by exact class and forwards each life-cycle call
 * to them in hierarchy order. Initialize works in phases: one phase finishes for the whole list
 * before the next begins, so a module that looks up another in InitializeDependencies finds it
 * already initialized. Until the modules have been collected, the forwarded calls do nothing.
 */
#include "game/vehicle/ModulesController.h"

#include "game/core/architecture/DI.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/core/architecture/TypeName.h"
#include "runtime/core/GameObject.h"

#include <stdexcept>

void ModulesController::FindModules()
{
    // Tests whether a search has succeeded, not whether it found anything: a car without modules
    // stores an empty list and is not searched again.
    if (_modules)
        return;
    std::vector<Runtime::Ref<BaseModule>> modules;
    for (BaseModule* module : GetGameObject().GetComponentsInChildren<BaseModule>(true))
    {
        module->SetController(*this);
        // typeid of the dereferenced pointer gives the module's most derived class, the key
        // GetModule tries first.
        const std::type_index type(typeid(*module));
        if (!_modulesDict.emplace(type, Runtime::Ref<BaseModule>(module)).second)
        {
            // With the index emptied and _modules still unset, a later call can start the search
            // over.
            _modulesDict.clear();
            throw std::logic_error("An item with the same key has already been added. Key: " +
                                   Hollowpine::Core::Architecture::TypeName(type));
        }
        modules.emplace_back(module);
    }
    _modules = std::move(modules);
}

template <class F> void ModulesController::ForEachModule(F&& call)
{
    if (!_modules)
        return;
    for (const Runtime::Ref<BaseModule>& ref : *_modules)
    {
        if (BaseModule* module = ref.Get())
            call(*module);
    }
}

void ModulesController::Initialize(const std::shared_ptr<IOCContainer>& container)
{
    FindModules();
    // Load runs before injection, and Initialize after it because modules such as InputModule
    // subscribe to injected objects there.
    ForEachModule([](BaseModule& module) { module.Load(); });
    if (container)
    {
        ForEachModule(
            [&container](BaseModule& module)
            {
                module.IOCContainer = container;
                Hollowpine::Core::Architecture::DI::Inject(module, *container);
            });
    }
    ForEachModule([](BaseModule& module) { module.Initialize(); });
    ForEachModule([](BaseModule& module) { module.InitializeDependencies(); });
}

void ModulesController::Deinitialize()
{
    ForEachModule([](BaseModule& module) { module.Deinitialize(); });
}

void ModulesController::Play()
{
    ForEachModule([](BaseModule& module) { module.Play(); });
}

void ModulesController::Stop()
{
    ForEachModule([](BaseModule& module) { module.Stop(); });
}

void ModulesController::Pause()
{
    ForEachModule([](BaseModule& module) { module.Pause(); });
}

void ModulesController::Unpause()
{
    ForEachModule([](BaseModule& module) { module.Unpause(); });
}

void ModulesController::SaveModules()
{
    ForEachModule([](BaseModule& module) { module.Save(); });
}

const std::vector<Runtime::Ref<BaseModule>>& ModulesController::Modules() const
{
    // Gives callers a reference that stays valid when there is no list yet.
    static const std::vector<Runtime::Ref<BaseModule>> none;
    return _modules ? *_modules : none;
}
