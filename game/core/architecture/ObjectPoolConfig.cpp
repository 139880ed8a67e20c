/*
 * Looks the parking object up by name on each call and creates it when none is found, so no cached
 * pointer can go stale.
 */
#include "game/core/architecture/ObjectPoolConfig.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Transform.h"

namespace Hollowpine::Core::Architecture
{

Runtime::Transform& ObjectPoolConfig::DefaultLimbus()
{
    if (Runtime::GameObject* found = Runtime::GameObject::Find(DefaultLimbusName))
        return found->GetTransform();
    return Runtime::CreateGameObject(DefaultLimbusName).GetTransform();
}

} // namespace Hollowpine::Core::Architecture
