/*
 * Forwards the configured force and duration to the current CameraShake, if there is one.
 */
#include "game/race/camera/CallCameraShake.h"

#include "game/race/camera/CameraShake.h"

void CallCameraShake::OnEnable()
{
    if (_shakeOnEnable)
        Shake();
}

void CallCameraShake::Shake()
{
    if (CameraShake* shake = CameraShake::Instance())
        shake->Shake(Force, Duration);
}
