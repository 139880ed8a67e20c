/*
 * Turns its object each frame after the updates, looking for the main camera again whenever the
 * one it holds is gone or inactive.
 */
#include "game/race/effects/CanvasBillboard.h"

#include "runtime/core/Transform.h"

void CanvasBillboard::LateUpdate()
{
    if (!_mainCamera || !_mainCamera->IsActiveAndEnabled())
        _mainCamera = Runtime::Camera::Main();
    const Runtime::Camera* camera = _mainCamera.Get();
    if (!camera)
        return;
    Runtime::Transform& t = GetTransform();
    const Runtime::Vector3 here = t.Position();
    // With the canvas at z = 10 and the camera at z = 0, the target is z = 20, straight behind the
    // canvas.
    t.LookAt(here * 2.0f - camera->GetTransform().Position(), Runtime::Vector3::Up());
}
