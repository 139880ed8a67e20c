#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/LayerMask.h"
#include "runtime/math/Color.h"
#include "runtime/math/Matrix4x4.h"
#include "runtime/math/Vector4.h"
#include "runtime/render/RenderTexture.h"

#include <memory>
#include <optional>

namespace Runtime
{

enum class CameraClearFlags
{
    // No sky is drawn: the background colour stands in for it.
    Skybox,
    SolidColor,
    Depth,
    Nothing,
};

// Viewport rectangle in 0..1 of the target (x, y from the bottom left).
struct ViewportRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

// A view into the scene. Every enabled camera draws each frame, lowest depth first, into the window
// or its target texture; a disabled one draws only when asked (Render()). Objects draw when their
// layer is in the culling mask.
class Camera final : public Component
{
public:
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the view's height in world units, for orthographic cameras.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    ViewportRect Rect() const { return _rect; }
    void SetRect(ViewportRect rect) { _rect = rect; }

    // Whether lit objects in this view get the light's shadow map (when the quality level draws one).
    // A mirror or other secondary view may go without and save a shadow pass.
    bool RenderShadows() const { return _renderShadows; }
    void SetRenderShadows(bool renderShadows) { _renderShadows = renderShadows; }

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }

    // Width / height of the viewport unless set; ResetAspect goes back to that.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect.reset(); }
    // Pixel size of what it draws into (the target texture, or the screen: the window's or the headless
    // size).
    int PixelWidth() const;
    int PixelHeight() const;

    // World to camera space: right-handed, looking down −Z (what the projection expects).
    Matrix4x4 WorldToCameraMatrix() const;
    // Built from field of view, aspect and clip planes unless set; ResetProjectionMatrix goes back.
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& projection) { _projection = projection; }
    void ResetProjectionMatrix() { _projection.reset(); }
    // The current projection with its near plane replaced by `clipPlane` (a plane in camera space,
    // (n, d) with n · p + d = 0; the camera sits on its negative side): the oblique frustum planar
    // reflections use so nothing below the mirror shows.
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;

    // Screen pixels (x right, y up from the bottom left) and depth in world units from the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    // Draws now, with this camera's settings, whether it is enabled or not. No-op without a
    // graphics context.
    void Render();

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _background{0.19f, 0.3f, 0.47f, 1.0f};
    LayerMask _cullingMask = LayerMask::Everything();
    float _depth = 0.0f;
    ViewportRect _rect;
    bool _renderShadows = true;
    std::shared_ptr<RenderTexture> _target;
    std::optional<float> _aspect;
    std::optional<Matrix4x4> _projection;
};

} // namespace Runtime
