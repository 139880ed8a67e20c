/*
 * Runs the lamp sequence as a routine and hands the screen flash to MeasureSpeedCameraEffect,
 * which ignores it if none is registered.
 */
#include "game/race/effects/MeasureSpeedEffect.h"

#include "game/race/effects/MeasureSpeedCameraEffect.h"

void MeasureSpeedEffect::TriggerEffect()
{
    StartRoutine(Flash());
}

Runtime::Routine MeasureSpeedEffect::Flash()
{
    for (const auto& go : _cameraFlashGOs)
    {
        if (go)
            go->SetActive(true);
        // Waits after each entry, even an empty one. Three lamps light on frames 0, 1 and 2, the
        // camera flashes on frame 3, and the lamps go out on frame 4.
        co_await Runtime::NextFrame();
    }
    MeasureSpeedCameraEffect::TriggerEffect();
    co_await Runtime::NextFrame();
    for (const auto& go : _cameraFlashGOs)
        if (go)
            go->SetActive(false);
}
