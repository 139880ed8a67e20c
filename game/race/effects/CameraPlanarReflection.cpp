/*
 * Renders the scene from a second camera mirrored below the ground and publishes the result as a
 * global texture for reflective surfaces. LateUpdate drives it all: it checks the quality setting,
 * builds the camera on first use, keeps the texture at the right size, then places the mirror and
 * skews its projection so that it clips at the ground. Disabling the component stops the camera
 * and withdraws the texture; after enabling, the next LateUpdate that gets through makes a new
 * one.
 */
#include "game/race/effects/CameraPlanarReflection.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/startup/SettingsController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/Shader.h"
#include "runtime/render/ShaderProperty.h"

#include <cmath>

using Runtime::Vector3;

namespace
{
int ReflectionTextureId()
{
    static const int id = Runtime::ShaderProperty::ToID(CameraPlanarReflection::ReflectionTextureName);
    return id;
}
} // namespace

int CameraPlanarReflection::ReflectionSide(int sourcePixels, int divider)
{
    // Integer division rounds down: 1921 pixels with divider 4 give 480.
    return divider > 0 ? sourcePixels / divider : 0;
}

Vector3 CameraPlanarReflection::MirrorPosition(Vector3 position, Vector3 point)
{
    // Reflects through a point, on all three axes. With the point straight below the camera only
    // the height changes: height 3 over ground at 1 becomes -1.
    return point * 2.0f - position;
}

Vector3 CameraPlanarReflection::LookTarget(Vector3 sourcePosition, Vector3 sourceForward, Vector3 point)
{
    // A level view never meets the ground plane, and the division below would blow up.
    if (std::abs(sourceForward.y) < 1e-6f)
        return sourcePosition;
    // Steps along the view to the height of the point: from height 5 to ground at 1 with forward.y
    // -0.5, t is 8.
    const float t = (point.y - sourcePosition.y) / sourceForward.y;
    return sourcePosition + sourceForward * t;
}

Runtime::Vector4 CameraPlanarReflection::ClipPlane(const Runtime::Matrix4x4& worldToCamera, Vector3 point,
                                                   float offset, bool otherSide)
{
    const Vector3 onPlane = point + Vector3::Up() * offset;
    const Vector3 normal = otherSide ? Vector3::Down() : Vector3::Up();
    const Vector3 p = worldToCamera.MultiplyPoint(onPlane);
    const Vector3 n = worldToCamera.MultiplyVector(normal).Normalized();
    // The plane in the mirror camera's space: normal in xyz, and w chosen so that the dot product
    // with a point on the plane, plus w, is zero.
    return Runtime::Vector4(n.x, n.y, n.z, -Vector3::Dot(n, p));
}

SettingsController* CameraPlanarReflection::Settings()
{
    if (std::shared_ptr<SettingsController> known = _settings.lock())
        return known.get();
    // Nothing is cached on failure, so the lookup is tried again next frame until the container
    // holds the settings.
    std::shared_ptr<IOCContainer> global = IOCContainer::Global();
    if (!global || !global->Contains<SettingsController>())
        return nullptr;
    std::shared_ptr<SettingsController> found = global->GetShared<SettingsController>();
    _settings = found;
    // The container keeps it alive for the scene.
    return found.get();
}

void CameraPlanarReflection::LateUpdate()
{
    SettingsController* settings = Settings();
    if (!settings)
        return;
    if (settings->GraphicsQuality.Value() < BestQuality)
    {
        // For the rest of the scene: neither the mirror camera nor its texture is kept.
        if (Runtime::Camera* camera = _reflectionCamera.Get())
            Runtime::Destroy(camera->GetGameObject());
        // Cleared before disabling, so that OnDisable does not touch the camera just handed over
        // for destruction; the reset flag lets a later enable build a new one.
        _reflectionCamera = nullptr;
        _initialized = false;
        SetEnabled(false);
        return;
    }
    Runtime::Camera* source = _sourceCamera.Get();
    if (!source)
        return;
    if (!_initialized)
        Initialize(*source);
    Runtime::Camera* reflection = _reflectionCamera.Get();
    if (!reflection)
        return;

    // Comes after the null check above because KeepTexture uses the mirror camera without checking
    // it.
    KeepTexture(*source);
    reflection->SetFieldOfView(source->FieldOfView());
    reflection->SetAspect(source->Aspect());

    const Runtime::Transform& from = source->GetTransform();
    const Vector3 position = from.Position();
    Runtime::RaycastHit hit;
    // Trigger volumes (checkpoints, regions) are no ground to mirror in.
    if (Runtime::Physics::Raycast(position, Vector3::Down(), hit, 50.0f, _groundLayerMask.Value,
                                  Runtime::QueryTriggerInteraction::Ignore))
        _reflectionPoint = hit.point;

    Runtime::Transform& mirror = reflection->GetTransform();
    // When the ray finds no ground within 50 units, the last point found still serves.
    mirror.SetPosition(MirrorPosition(position, _reflectionPoint));
    mirror.LookAt(LookTarget(position, from.Forward(), _reflectionPoint), Vector3::Up());

    // The oblique matrix is built from the current projection, so last frame's skew has to go
    // first or it would pile up. The mirror must already be in place too, as the clip plane is
    // expressed in its space.
    reflection->ResetProjectionMatrix();
    reflection->SetProjectionMatrix(reflection->CalculateObliqueMatrix(
        ClipPlane(reflection->WorldToCameraMatrix(), _reflectionPoint, _clippingPlaneOffset, _otherSide)));
}

void CameraPlanarReflection::Initialize(Runtime::Camera& source)
{
    // Stays set even if the mirror camera disappears later, in which case LateUpdate returns early
    // rather than building another.
    _initialized = true;
    Runtime::GameObject& go = GetGameObject().GetScene().CreateGameObject(ReflectionCameraName);
    Runtime::Transform& t = go.GetTransform();
    t.SetParent(&GetTransform(), false);
    t.SetLocalPosition(Vector3::Zero());
    t.SetLocalRotation(Runtime::Quaternion::Identity());
    t.SetLocalScale(Vector3::One());
    Runtime::Camera& camera = go.AddComponent<Runtime::Camera>();
    camera.SetFieldOfView(source.FieldOfView());
    camera.SetNearClipPlane(source.NearClipPlane());
    camera.SetFarClipPlane(source.FarClipPlane());
    camera.SetOrthographic(source.Orthographic());
    camera.SetOrthographicSize(source.OrthographicSize());
    camera.SetClearFlags(source.ClearFlags());
    camera.SetBackgroundColor(source.BackgroundColor());
    camera.SetRect(source.Rect());
    camera.SetCullingMask(source.CullingMask() & ~_leftOutLayers);
    // Seen this faintly, the mirror does without a second shadow pass.
    camera.SetRenderShadows(false);
    // Drawn before the source, so the source samples this frame's mirror.
    camera.SetDepth(source.Depth() - 1.0f);
    _reflectionCamera = &camera;
}

void CameraPlanarReflection::KeepTexture(const Runtime::Camera& source)
{
    const int width = ReflectionSide(source.PixelWidth(), _reflectionSizeDivider);
    const int height = ReflectionSide(source.PixelHeight(), _reflectionSizeDivider);
    // A resized view or changed divider replaces the texture, and the camera must then be pointed
    // at the new one.
    if (!_renderedReflection || width != _textureWidth || height != _textureHeight)
    {
        if (_renderedReflection)
            _renderedReflection->Release();
        _renderedReflection = std::make_shared<Runtime::RenderTexture>(width, height, 16);
        _textureWidth = width;
        _textureHeight = height;
        _reflectionCamera->SetTargetTexture(_renderedReflection);
    }
    // Published every time, not just on creation, so the global returns to this mirror if
    // something else has overwritten it.
    Runtime::Shader::SetGlobalTexture(ReflectionTextureId(), _renderedReflection);
}

void CameraPlanarReflection::OnEnable()
{
    if (Runtime::Camera* camera = _reflectionCamera.Get())
        camera->SetEnabled(true);
}

void CameraPlanarReflection::OnDisable()
{
    if (Runtime::Camera* camera = _reflectionCamera.Get())
        camera->SetEnabled(false);
    ReleaseTexture();
}

void CameraPlanarReflection::OnDestroy()
{
    ReleaseTexture();
}

// Reflective surfaces draw plain while no mirror is published.
void CameraPlanarReflection::ReleaseTexture()
{
    // Makes a second call harmless, as when OnDestroy follows OnDisable.
    if (_renderedReflection)
    {
        // Another mirror may have published its own texture since; that one is left in place.
        if (Runtime::Shader::GetGlobalTexture(ReflectionTextureName) == _renderedReflection)
            Runtime::Shader::SetGlobalTexture(ReflectionTextureId(), nullptr);
        if (Runtime::Camera* camera = _reflectionCamera.Get())
            camera->SetTargetTexture(nullptr);
        _renderedReflection->Release();
        _renderedReflection.reset();
    }
    _textureWidth = _textureHeight = -1;
}
