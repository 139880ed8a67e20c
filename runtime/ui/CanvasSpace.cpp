/*
 * Converts between window pixels and the local coordinates of objects on a canvas. A caller finds
 * the canvas that draws an object, fills a CanvasView from it and passes that view to the
 * conversions; they use its scale or its camera unchecked, so GetCanvasView must have returned
 * true. Screen-space canvases use plain 2D scaling about the viewport's centre, whereas
 * world-space ones go through the main camera's projection.
 */
#include "runtime/ui/CanvasSpace.h"

#include "runtime/core/GameObject.h"
#include "runtime/math/Matrix4x4.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Runtime::UI
{

// Nested canvases that are drawn by one above are passed over, so the result is the canvas whose
// mode and scale apply.
Canvas* RootCanvasOf(const Transform& at)
{
    for (const Transform* t = &at; t; t = t->Parent())
    {
        Canvas* canvas = t->GetGameObject().GetComponent<Canvas>();
        if (canvas && canvas->Enabled() && canvas->DrawsItself())
            return canvas;
    }
    return nullptr;
}

bool GetCanvasView(const Canvas& canvas, CanvasView& view)
{
    view = {};
    view.canvas = &canvas;
    if (canvas.Mode() == Canvas::RenderMode::ScreenSpaceCamera)
    {
        view.camera = canvas.WorldCamera();
        view.screenSpace = true;
        if (!view.camera)
            return false;
        const ViewportRect r = view.camera->Rect();
        const float w = static_cast<float>(view.camera->PixelWidth());
        const float h = static_cast<float>(view.camera->PixelHeight());
        const float width = r.width * w;
        const float height = r.height * h;
        if (width <= 0.0f || height <= 0.0f)
            return false;
        // In window pixels: a viewport with x 0.5 and width 0.5 in a 1920-pixel window has its
        // centre at 960 + 480 = 1440.
        view.center = {r.x * w + width * 0.5f, r.y * h + height * 0.5f};
        view.scale = canvas.ScaleFactor(width, height);
        return true;
    }
    view.camera = Camera::Main();
    return view.camera != nullptr;
}

bool ScreenRayToLocal(const CanvasView& view, const Transform& target, Vector2 screen, LocalRay& ray)
{
    Vector3 from;
    Vector3 to;
    Matrix4x4 toLocal;
    if (view.screenSpace)
    {
        // In the canvas's own frame the view is a plain 2D plane: one unit is `scale` pixels from the
        // viewport's centre, and the eye looks along +Z.
        const Vector2 p = (screen - view.center) / view.scale;
        from = {p.x, p.y, -1.0f};
        to = {p.x, p.y, 1.0f};
        toLocal = target.LocalToWorldMatrix().Inverse() * view.canvas->GetTransform().LocalToWorldMatrix();
    }
    else
    {
        const Camera& camera = *view.camera;
        const ViewportRect r = camera.Rect();
        const float w = static_cast<float>(camera.PixelWidth()) * r.width;
        const float h = static_cast<float>(camera.PixelHeight()) * r.height;
        if (w <= 0.0f || h <= 0.0f)
            return false;
        // Maps the viewport to -1..1: with a viewport from 960 to 1920, pixel 1440 gives 480 / 960
        // * 2 - 1 = 0.
        const float nx = (screen.x - r.x * static_cast<float>(camera.PixelWidth())) / w * 2.0f - 1.0f;
        const float ny = (screen.y - r.y * static_cast<float>(camera.PixelHeight())) / h * 2.0f - 1.0f;
        const Matrix4x4 clipToWorld = (camera.ProjectionMatrix() * camera.WorldToCameraMatrix()).Inverse();
        from = clipToWorld.MultiplyPoint({nx, ny, -1.0f});
        to = clipToWorld.MultiplyPoint({nx, ny, 1.0f});
        toLocal = target.LocalToWorldMatrix().Inverse();
    }
    ray.origin = toLocal.MultiplyPoint3x4(from);
    // Left unnormalised, so a ray parameter of 0 is the first point and 1 the second.
    ray.direction = toLocal.MultiplyPoint3x4(to) - ray.origin;
    return true;
}

bool ScreenToLocalPoint(const CanvasView& view, const Transform& target, Vector2 screen, Vector2& local)
{
    LocalRay ray;
    if (!ScreenRayToLocal(view, target, screen, ray) || std::fabs(ray.direction.z) < 1e-9f)
        return false;
    // Solves for local z = 0. For a screen-space target that is the canvas itself, origin z is -1
    // and direction z is 2, giving t = 0.5.
    const float t = -ray.origin.z / ray.direction.z;
    // In world space a negative t lies before the ray's start; in screen space depth is ignored,
    // so a target pushed off the canvas plane is still hit.
    if (!view.screenSpace && t < 0.0f)
        return false;
    local = {ray.origin.x + ray.direction.x * t, ray.origin.y + ray.direction.y * t};
    return true;
}

bool LocalToScreenPoint(const CanvasView& view, const Transform& target, Vector3 local, Vector2& screen)
{
    const Vector3 world = target.LocalToWorldMatrix().MultiplyPoint3x4(local);
    if (view.screenSpace)
    {
        const Vector3 c = view.canvas->GetTransform().LocalToWorldMatrix().Inverse().MultiplyPoint3x4(world);
        screen = view.center + Vector2(c.x, c.y) * view.scale;
        return true;
    }
    const Vector3 s = view.camera->WorldToScreenPoint(world);
    // The point is not in front of the camera, so `screen` is left untouched.
    if (s.z <= 0.0f)
        return false;
    screen = {s.x, s.y};
    return true;
}

Rect ScreenRect(const RectTransform& rect)
{
    const Canvas* canvas = RootCanvasOf(rect.GetTransform());
    CanvasView view;
    if (!canvas || !GetCanvasView(*canvas, view))
        return {};
    const Rect r = rect.GetRect();
    const Vector3 corners[4] = {
        {r.x, r.y, 0}, {r.XMax(), r.y, 0}, {r.x, r.YMax(), 0}, {r.XMax(), r.YMax(), 0}};
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector2 lo(inf, inf);
    Vector2 hi(-inf, -inf);
    for (const Vector3& corner : corners)
    {
        Vector2 s;
        // One corner that cannot be projected gives an empty rectangle for the whole.
        if (!LocalToScreenPoint(view, rect.GetTransform(), corner, s))
            return {};
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Contains(const Rect& rect, Vector2 p)
{
    return p.x >= rect.x && p.x <= rect.XMax() && p.y >= rect.y && p.y <= rect.YMax();
}

// Strict, unlike Contains: rectangles spanning 0..10 and 10..20 do not overlap, though a point at
// 10 is contained in both.
bool Overlaps(const Rect& a, const Rect& b)
{
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

} // namespace Runtime::UI
