/*
 * Passes the whole game object, not just this component, to the scene manager.
 */
#include "game/core/common/DontDestroyOnLoad.h"

#include "runtime/core/SceneManager.h"

namespace Hollowpine::Core::Common
{

void DontDestroyOnLoad::Awake()
{
    Runtime::SceneManager::DontDestroyOnLoad(GetGameObject());
}

} // namespace Hollowpine::Core::Common
