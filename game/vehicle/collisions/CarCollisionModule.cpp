/*
 * Forwards the detector's contacts through this module's own events while its two subscriptions
 * live. An entry raises OnCollisionEntered before OnCollided, an exit only OnCollisionExited.
 */
#include "game/vehicle/collisions/CarCollisionModule.h"

void CarCollisionModule::Initialize()
{
    // Drops earlier subscriptions first, so a missing detector leaves no old ones behind.
    Deinitialize();
    CollisionDetector* detector = _detector.Get();
    if (!detector)
        return;
    _entered = detector->OnCollisionEntered.SubscribeScoped(
        [this](const Runtime::Collision& collision)
        {
            OnCollisionEntered.Raise(collision);
            OnCollided.Raise(collision);
        });
    _exited = detector->OnCollisionExited.SubscribeScoped([this](const Runtime::Collision& collision)
                                                          { OnCollisionExited.Raise(collision); });
}

void CarCollisionModule::Deinitialize()
{
    _entered = {};
    _exited = {};
}

bool CarCollisionModule::InCollision() const
{
    const CollisionDetector* detector = _detector.Get();
    return detector && detector->InCollision();
}
