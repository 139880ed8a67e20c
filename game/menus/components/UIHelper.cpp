/*
 * Projects a world point through the camera and stretches the result over a canvas.
 */
#include "game/menus/components/UIHelper.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

Runtime::Vector2 UIHelper::WorldToCanvasPosition(const Runtime::UI::Canvas& canvas,
                                                 const Runtime::Camera& camera, Runtime::Vector3 position)
{
    const Runtime::Vector3 viewport = camera.WorldToViewportPoint(position);
    const auto* rect = canvas.GetComponent<Runtime::UI::RectTransform>();
    const Runtime::Vector2 size = rect ? rect->Size() : Runtime::Vector2{0.0f, 0.0f};
    const Runtime::Vector3 scale = canvas.GetTransform().LocalScale();
    // On a 1920 by 1080 canvas at scale 1, viewport point (0.5, 0.25) gives (960, 270); without a
    // rect the result is zero.
    return {viewport.x * size.x * scale.x, viewport.y * size.y * scale.y};
}
