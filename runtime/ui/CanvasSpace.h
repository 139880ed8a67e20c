#pragma once

#include "runtime/math/Vector2.h"
#include "runtime/math/Vector3.h"
#include "runtime/ui/RectTransform.h"

namespace Runtime
{
class Camera;
class Transform;
} // namespace Runtime

namespace Runtime::UI
{

class Canvas;

// Where a canvas lies on the screen, worked out without drawing (so headless runs hit test and lay
// out alike): screen-space canvases over their camera's viewport, world-space ones seen by the main
// camera.
struct CanvasView
{
    const Canvas* canvas = nullptr;
    const Camera* camera = nullptr;
    bool screenSpace = false;
    // Screen space: the viewport's centre in pixels and pixels per UI unit.
    Vector2 center;
    float scale = 1.0f;
};

// A ray in some object's local space.
struct LocalRay
{
    Vector3 origin;
    Vector3 direction;
};

// The canvas that draws `at` (the nearest enabled canvas above it that draws itself), or null.
Canvas* RootCanvasOf(const Transform& at);
// False when the canvas has no camera to be seen through, or an empty viewport.
bool GetCanvasView(const Canvas& canvas, CanvasView& view);
// The ray through a screen pixel in `target`'s local space.
bool ScreenRayToLocal(const CanvasView& view, const Transform& target, Vector2 screen, LocalRay& ray);
// Where the ray through a screen pixel meets `target`'s XY plane, in its local space.
bool ScreenToLocalPoint(const CanvasView& view, const Transform& target, Vector2 screen, Vector2& local);
// A local point of `target` on the screen, in pixels.
bool LocalToScreenPoint(const CanvasView& view, const Transform& target, Vector3 local, Vector2& screen);

// The screen rectangle (pixels from the bottom left, the box around its corners) of a rect
// transform; empty when its canvas is not on screen.
Rect ScreenRect(const RectTransform& rect);
bool Contains(const Rect& rect, Vector2 point);
bool Overlaps(const Rect& a, const Rect& b);

} // namespace Runtime::UI
