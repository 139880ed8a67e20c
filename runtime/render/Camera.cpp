/*
 * Answers where things appear in a camera's view and keeps the registry's camera list in step with
 * enabling, disabling and destruction. The matrices are worked out on each call from the
 * transform, the lens settings and the target size, so there is no cached state to refresh. World
 * points go through the view matrix, then the projection, then the viewport rectangle; drawing
 * itself is handed to SceneRenderer.
 */
#include "runtime/render/Camera.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Screen.h"
#include "runtime/render/detail/RenderRegistry.h"
#include "runtime/render/detail/SceneRenderer.h"

#include <cmath>

namespace Runtime
{

Camera::~Camera()
{
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().cameras, this);
}

void Camera::OnEnable()
{
    detail::RenderRegistry::Add(detail::RenderRegistry::Get().cameras, this);
}

void Camera::OnDisable()
{
    detail::RenderRegistry::Remove(detail::RenderRegistry::Get().cameras, this);
}

int Camera::PixelWidth() const
{
    if (_target)
        return _target->Width();
    return Screen::Width();
}

int Camera::PixelHeight() const
{
    if (_target)
        return _target->Height();
    return Screen::Height();
}

// A 1920x1080 target with a rect half as wide gives 960 / 1080, about 0.89.
float Camera::Aspect() const
{
    if (_aspect)
        return *_aspect;
    const float w = static_cast<float>(PixelWidth()) * _rect.width;
    const float h = static_cast<float>(PixelHeight()) * _rect.height;
    // Headless cameras keep answering with the game's reference shape.
    return w > 0.0f && h > 0.0f ? w / h : 16.0f / 9.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform& t = GetTransform();
    return Matrix4x4::CameraView(t.Position(), t.Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    // A projection set by hand wins outright: field of view, clip planes, aspect and orthographic
    // size then have no effect.
    if (_projection)
        return *_projection;
    if (_orthographic)
    {
        const float h = _orthographicSize;
        const float w = h * Aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, _near, _far);
    }
    return Matrix4x4::Perspective(_fieldOfView, Aspect(), _near, _far);
}

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const
{
    // Lengyel's oblique near plane: the near plane becomes the clip plane, the far plane tilts so
    // depth precision is kept. q is the frustum corner opposite the plane, in camera space.
    Matrix4x4 p = ProjectionMatrix();
    const auto sign = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    const Vector4 q = p.Inverse() * Vector4(sign(clipPlane.x), sign(clipPlane.y), 1.0f, 1.0f);
    const float dot = clipPlane.x * q.x + clipPlane.y * q.y + clipPlane.z * q.z + clipPlane.w * q.w;
    if (std::abs(dot) < 1e-12f)
        return p;
    // Clip-space z + w becomes c · p, which is zero on the clip plane, just where the near plane
    // lies. The factor 2 / dot makes c · q = 2; since row 3 gives w = 1 at q, z there is 1 and q
    // stays on the far plane.
    const Vector4 c = clipPlane * (2.0f / dot);
    const Vector4 row3 = p.GetRow(3);
    p.SetRow(2, Vector4(c.x - row3.x, c.y - row3.y, c.z - row3.z, c.w - row3.w));
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    // Such a point has no perspective image, so the division is skipped and only the depth means
    // anything.
    if (clip.w == 0.0f)
        return {0, 0, -view.z};
    // Maps -1..1 to 0..1. The camera looks down −Z, so a point 5 units ahead has view.z = -5 and
    // reports depth 5; points behind report a negative depth.
    return {(clip.x / clip.w) * 0.5f + 0.5f, (clip.y / clip.w) * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 v = WorldToViewportPoint(world);
    const float w = static_cast<float>(PixelWidth());
    const float h = static_cast<float>(PixelHeight());
    // For an 800x600 target and a rect of x 0.5, width 0.5 and full height, the viewport centre
    // lands at ((0.5 + 0.25) * 800, 300) = (600, 300).
    return {(_rect.x + v.x * _rect.width) * w, (_rect.y + v.y * _rect.height) * h, v.z};
}

void Camera::Render()
{
    detail::SceneRenderer::Get().RenderCamera(*this);
}

Camera* Camera::Main()
{
    for (Camera* camera : detail::RenderRegistry::Get().cameras)
    {
        if (camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag("MainCamera"))
            return camera;
    }
    return nullptr;
}

} // namespace Runtime
