/*
 * Keeps the latest awakened instance in a static pointer, so a speed trap can flash the race
 * camera without holding a reference to it. The flash is a routine that saves the camera's
 * settings, overrides them, and puts them back a frame later.
 */
#include "game/race/effects/MeasureSpeedCameraEffect.h"

MeasureSpeedCameraEffect* MeasureSpeedCameraEffect::_instance = nullptr;

void MeasureSpeedCameraEffect::Awake()
{
    _instance = this;
}

void MeasureSpeedCameraEffect::OnDestroy()
{
    // A newer instance may have taken the pointer, and must keep it when an older one goes.
    if (_instance == this)
        _instance = nullptr;
}

void MeasureSpeedCameraEffect::TriggerEffect()
{
    // The camera is tested here because Flash dereferences it without a check.
    if (_instance && !_instance->inEffect && _instance->_camera)
        _instance->StartRoutine(_instance->Flash());
}

Runtime::Routine MeasureSpeedCameraEffect::Flash()
{
    inEffect = true;
    Runtime::Camera& camera = *_camera;
    // Read before the overrides below, as these copies are all that restores the camera.
    const Runtime::CameraClearFlags flags = camera.ClearFlags();
    const Runtime::Color background = camera.BackgroundColor();
    const Runtime::LayerMask mask = camera.CullingMask();
    camera.SetClearFlags(Runtime::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Runtime::Color(1, 1, 1, 1));
    camera.SetCullingMask(Runtime::LayerMask::Nothing());
    co_await Runtime::NextFrame();
    // Fetched again because the camera may have been destroyed during the wait.
    if (Runtime::Camera* still = _camera.Get())
    {
        still->SetClearFlags(flags);
        still->SetBackgroundColor(background);
        still->SetCullingMask(mask);
    }
    inEffect = false;
}
