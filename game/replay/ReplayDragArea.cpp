/*
 * Hands each drag's movement to the camera, whose orbit angles change even in chase mode; without
 * one, drags do nothing.
 */
#include "game/replay/ReplayDragArea.h"

#include "game/replay/ReplayCamera.h"

void ReplayDragArea::SetCamera(ReplayCamera* camera)
{
    _camera = camera ? Runtime::Ref<ReplayCamera>(*camera) : Runtime::Ref<ReplayCamera>();
}

void ReplayDragArea::OnDrag(Runtime::UI::PointerEventData& data)
{
    if (ReplayCamera* camera = _camera.Get())
        camera->Orbit(data.delta);
}
