#pragma once

#include "game/core/architecture/IInitializableAsync.h"
#include "game/core/architecture/MemberTable.h"
#include "runtime/core/Component.h"

#include <string>

namespace Hollowpine::Core::Architecture
{

// A pipeline step without a container that is also stepped every frame (OnUpdate) while initialised.
class InitializableEntry : public Runtime::Component, public IInitializableAsync, public IHasMemberTable
{
public:
    void Update() override;
    bool IsInitialized() const { return _initialized; }

protected:
    virtual void OnUpdate() = 0;
    virtual void Initialized();
    virtual void Deinitialized();
    virtual void InitializeFailed(const std::string& message);
    virtual void DeinitializeFailed(const std::string& message);

    bool _initialized = false;
};

} // namespace Hollowpine::Core::Architecture
