#include "runtime/ui/Canvas.h"

#include "runtime/core/GameObject.h"
#include "runtime/math/Mathf.h"
#include "runtime/render/detail/DrawCollector.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Graphic.h"

#include "runtime/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Runtime::UI
{

template <class F> void Canvas::Visit(Transform& at, float alpha, F&& visit) const
{
    GameObject& go = at.GetGameObject();
    if (!go.ActiveInHierarchy())
        return;
    if (const Canvas* canvas = go.GetComponent<Canvas>();
        canvas && canvas != this && canvas->_overrideSorting)
        return;
    if (const CanvasGroup* group = go.GetComponent<CanvasGroup>(); group && group->Enabled())
        alpha *= group->Alpha();
    if (Graphic* graphic = go.GetComponent<Graphic>(); graphic && graphic->Enabled())
        visit(*graphic, alpha);
    for (size_t i = 0; i < at.ChildCount(); ++i)
        Visit(at.GetChild(i), alpha, visit);
}

template <class F> void Canvas::Visit(F&& visit) const
{
    const Transform* parent = GetTransform().Parent();
    Visit(GetTransform(), parent ? CanvasGroup::InheritedAlpha(*parent) : 1.0f, visit);
}

void Canvas::SetScreenSpace(Camera& camera, float planeDistance)
{
    _mode = RenderMode::ScreenSpaceCamera;
    _camera = camera;
    _planeDistance = planeDistance;
}

void Canvas::SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight)
{
    _referenceResolution = resolution;
    _match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
}

float Canvas::ScaleFactor(float pixelWidth, float pixelHeight) const
{
    if (pixelWidth <= 0.0f || pixelHeight <= 0.0f || _referenceResolution.x <= 0.0f ||
        _referenceResolution.y <= 0.0f)
        return 1.0f;
    const float byWidth = std::log2(pixelWidth / _referenceResolution.x);
    const float byHeight = std::log2(pixelHeight / _referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * _match);
}

bool Canvas::DrawsItself() const
{
    if (_overrideSorting)
        return true;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* canvas = t->GetGameObject().GetComponent<Canvas>(); canvas && canvas->Enabled())
            return false;
    return true;
}

void Canvas::RebuildGraphics()
{
    Visit([](Graphic& graphic, float alpha) { graphic.Rebuild(alpha); });
}

Bounds Canvas::WorldBounds() const
{
    if (_mode == RenderMode::ScreenSpaceCamera)
    {
        // Placed against the camera at draw time: never culled.
        const Camera* camera = _camera.Get();
        constexpr float far = 1.0e6f;
        return {camera ? camera->GetTransform().Position() : Vector3::Zero(), Vector3(far, far, far)};
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector3 min(inf, inf, inf);
    Vector3 max(-inf, -inf, -inf);
    Visit(
        [&](Graphic& graphic, float)
        {
            const Rect r = graphic.GetRect();
            const Matrix4x4 m = graphic.GetTransform().LocalToWorldMatrix();
            const Vector3 corners[4] = {
                {r.x, r.y, 0}, {r.x, r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.y, 0}};
            for (const Vector3& c : corners)
            {
                const Vector3 w = m.MultiplyPoint3x4(c);
                min = Vector3::Min(min, w);
                max = Vector3::Max(max, w);
            }
        });
    if (min.x > max.x)
        return {GetTransform().Position(), Vector3::Zero()};
    return Bounds::FromMinMax(min, max);
}

void Canvas::CollectDraws(detail::DrawCollector& collector, const Camera& camera)
{
    if (!DrawsItself())
        return;
    // World space: graphics where they are. Screen space: the canvas's own frame replaced by one
    // facing the camera, scaled so one UI unit covers ScaleFactor pixels.
    const bool screen = _mode == RenderMode::ScreenSpaceCamera;
    Matrix4x4 canvasToWorld = Matrix4x4::Identity();
    Vector3 sortPosition = GetTransform().Position();
    if (screen)
    {
        if (_camera.Get() != &camera)
            return;
        const ViewportRect rect = camera.Rect();
        const float width = rect.width * static_cast<float>(camera.PixelWidth());
        const float height = rect.height * static_cast<float>(camera.PixelHeight());
        if (width <= 0.0f || height <= 0.0f)
            return;
        const float scale = ScaleFactor(width, height);
        if (RectTransform* own = GetComponent<RectTransform>())
            own->SetSize({width / scale, height / scale});
        const float distance = _planeDistance > 0.0f ? _planeDistance : camera.NearClipPlane() * 1.05f;
        const float viewHeight =
            camera.Orthographic() ? 2.0f * camera.OrthographicSize()
                                  : 2.0f * distance * std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
        const float worldPerUnit = viewHeight / height * scale;
        const Transform& eye = camera.GetTransform();
        sortPosition = eye.Position() + eye.Forward() * distance;
        canvasToWorld = Matrix4x4::TRS(sortPosition, eye.Rotation(), Vector3::One() * worldPerUnit) *
                        GetTransform().LocalToWorldMatrix().Inverse();
    }
    const int order = SortingOrder();
    Visit(
        [&](Graphic& graphic, float alpha)
        {
            graphic.Rebuild(alpha);
            Mesh& mesh = graphic.EditMesh();
            if (mesh.Indices().empty() || graphic.AppliedAlpha() <= 0.0f)
                return;
            const Matrix4x4 world = graphic.GetTransform().LocalToWorldMatrix();
            collector.Add(mesh, 0, graphic.GetMaterial(), screen ? canvasToWorld * world : world, order,
                          sortPosition);
        });
}

} // namespace Runtime::UI
