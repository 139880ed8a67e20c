/*
 * Builds the manager by adding a GhostRecorder, constructed with RecorderInterval, to the holder's
 * object and keeping the car template for playback.
 */
#include "game/ghosts/GhostManager.h"

#include "runtime/core/GameObject.h"

GhostManager::GhostManager(Runtime::Component& routineHolder, GhostCarTemplate carPrefab)
    : _routineHolder(routineHolder),
      _recorder(routineHolder.GetGameObject().AddComponent<GhostRecorder>(RecorderInterval)),
      _carPrefab(std::move(carPrefab))
{
}
