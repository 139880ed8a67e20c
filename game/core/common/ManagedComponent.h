#pragma once

#include "game/core/common/IUpdatable.h"
#include "runtime/core/Component.h"

namespace Hollowpine::Core::Common
{

// A component stepped by the UpdateManager while it is active: derived classes override
// ManagedUpdate / ManagedFixedUpdate instead of Update / FixedUpdate.
class ManagedComponent : public Runtime::Component, public IUpdatable
{
public:
    // Read when the component becomes active.
    bool CallManagedUpdate = true;

    void OnEnable() override;
    void OnDisable() override;
    void ManagedUpdate() override {}
    void ManagedFixedUpdate() override {}

private:
    // Whether this component is in the manager's list, so it leaves it even if CallManagedUpdate
    // changed meanwhile.
    bool _registered = false;
};

} // namespace Hollowpine::Core::Common
