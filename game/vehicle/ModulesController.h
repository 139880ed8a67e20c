#pragma once

#include "game/vehicle/BaseModule.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

class IOCContainer;

// Sits on a car's root and drives every BaseModule of the car's tree through one life cycle. Modules
// reach each other through GetModule. It has no per-frame pass of its own.
class ModulesController : public Runtime::Component
{
public:
    // Collects the modules on this object and below, in hierarchy order; only the first call does.
    // Two modules of the same exact class: std::logic_error.
    void FindModules();

    // The module of exactly T, else the first module (hierarchy order) that is a T by base class or
    // interface, else null.
    template <class T> T* GetModule() const
    {
        if (!_modules)
            return nullptr;
        if (auto exact = _modulesDict.find(std::type_index(typeid(T))); exact != _modulesDict.end())
        {
            if (auto* found = dynamic_cast<T*>(exact->second.Get()))
                return found;
        }
        for (const Runtime::Ref<BaseModule>& module : *_modules)
        {
            if (auto* found = dynamic_cast<T*>(module.Get()))
                return found;
        }
        return nullptr;
    }

    // FindModules, every Load, injection from `container` (skipped without one), every Initialize,
    // then every InitializeDependencies.
    void Initialize(const std::shared_ptr<IOCContainer>& container);
    void Deinitialize();
    void Play();
    void Stop();
    void Pause();
    void Unpause();
    void SaveModules();

    // Empty until FindModules has run.
    const std::vector<Runtime::Ref<BaseModule>>& Modules() const;

private:
    template <class F> void ForEachModule(F&& call);

    std::optional<std::vector<Runtime::Ref<BaseModule>>> _modules;
    std::unordered_map<std::type_index, Runtime::Ref<BaseModule>> _modulesDict;
};
