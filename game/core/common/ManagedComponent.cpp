/*
 * Ties membership in the update manager to the component's enabled state.
 */
#include "game/core/common/ManagedComponent.h"

#include "game/core/common/UpdateManager.h"

namespace Hollowpine::Core::Common
{

void ManagedComponent::OnEnable()
{
    if (!CallManagedUpdate || _registered)
        return;
    UpdateManager::Add(*this);
    // Stays false while no manager exists, so OnDisable then removes nothing.
    _registered = UpdateManager::IsCreated();
}

void ManagedComponent::OnDisable()
{
    if (!_registered)
        return;
    UpdateManager::Remove(*this);
    _registered = false;
}

} // namespace Hollowpine::Core::Common
