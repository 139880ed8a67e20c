#include "game/ghosts/GhostManager.h"

#include "runtime/core/GameObject.h"

GhostManager::GhostManager(Runtime::Component& routineHolder)
    : _routineHolder(routineHolder),
      _recorder(routineHolder.GetGameObject().AddComponent<GhostRecorder>(RecorderInterval))
{
}
