#pragma once

#include "game/core/architecture/IIOCContainerHolder.h"
#include "game/core/architecture/IInitializableAsync.h"
#include "game/core/architecture/MemberTable.h"
#include "runtime/core/Component.h"

#include <memory>
#include <string>

namespace Hollowpine::Core::Architecture
{

// One step of a scene's assembly: a scene component that starts in Initialize(), reports
// Initialized() when done (possibly inside Initialize), and receives the scene's container from the
// builder. A derived entry declares its prerequisites by overriding GetInitializeRequire() and its
// [Inject] members by overriding GetMemberTable().
class BuilderEntry : public Runtime::Component,
                     public IInitializableAsync,
                     public IIOCContainerHolder,
                     public IHasMemberTable
{
public:
    std::shared_ptr<IOCContainer> GetIOCContainer() const override { return _container; }
    void SetIOCContainer(std::shared_ptr<IOCContainer> container) override
    {
        _container = std::move(container);
    }

    bool IsInitialized() const { return _initialized; }

protected:
    virtual void Initialized();
    virtual void Deinitialized();
    virtual void InitializeFailed(const std::string& message);
    virtual void DeinitializeFailed(const std::string& message);

    // The scene's container, for registering what the entry creates.
    IOCContainer& Container() const;

    bool _initialized = false;

private:
    std::shared_ptr<IOCContainer> _container;
};

} // namespace Hollowpine::Core::Architecture
