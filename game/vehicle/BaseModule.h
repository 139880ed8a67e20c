#pragma once

#include "game/core/architecture/MemberTable.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

#include <memory>

class IOCContainer;
class ModulesController;

// One feature of a car. The car's ModulesController finds its modules, hands them the scene container
// and drives them through Load, injection, Initialize, InitializeDependencies, Play ... Deinitialize.
// Every operation is empty here; a module overrides what it needs.
class BaseModule : public Runtime::Component, public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    virtual void Save() {}
    virtual void Load() {}
    virtual void Initialize() {}
    virtual void InitializeDependencies() {}
    virtual void Deinitialize() {}
    virtual void Play() {}
    virtual void Stop() {}
    virtual void Pause() {}
    virtual void Unpause() {}

    // The owning controller, or null before FindModules (or once the car is gone).
    ModulesController* Controller() const;
    void SetController(ModulesController& controller);

    // The container the module was initialised with; null when it was initialised without one.
    std::shared_ptr<::IOCContainer> IOCContainer;

private:
    Runtime::Ref<Runtime::Component> _controller;
};
