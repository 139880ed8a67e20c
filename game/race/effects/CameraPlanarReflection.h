#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/LayerMask.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Matrix4x4.h"
#include "runtime/math/Vector3.h"
#include "runtime/math/Vector4.h"
#include "runtime/render/Camera.h"
#include "runtime/render/RenderTexture.h"

#include <memory>

class SettingsController;

// A mirror view of the ground under the camera, for reflective surfaces: a child camera placed at the
// source camera's mirror image through the ground below it, drawing into a texture every material sees
// as "_MONTARO_ReflectionTexture". Runs only at the best graphics quality; any lower quality switches
// it off for the rest of the scene. Runs after the rig has moved, so the mirror matches this frame.
class CameraPlanarReflection : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    static constexpr const char* ReflectionTextureName = "_MONTARO_ReflectionTexture";
    static constexpr const char* ReflectionCameraName = "ReflectionCamera";
    static constexpr int BestQuality = 3;

    explicit CameraPlanarReflection(Runtime::Camera& sourceCamera) : _sourceCamera(&sourceCamera) {}

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Runtime::Camera* ReflectionCamera() const { return _reflectionCamera.Get(); }
    const std::shared_ptr<Runtime::RenderTexture>& RenderedReflection() const { return _renderedReflection; }
    Runtime::Vector3 ReflectionPoint() const { return _reflectionPoint; }

    // One side of the texture for a source side in pixels; a divider of 0 gives 0.
    static int ReflectionSide(int sourcePixels, int divider);
    // The point mirror of `position` through `point`.
    static Runtime::Vector3 MirrorPosition(Runtime::Vector3 position, Runtime::Vector3 point);
    // Where the mirror camera looks: where the source's forward line meets the horizontal plane through
    // `point`, or the source position itself when the two are parallel.
    static Runtime::Vector3 LookTarget(Runtime::Vector3 sourcePosition, Runtime::Vector3 sourceForward,
                                       Runtime::Vector3 point);
    // The horizontal plane through `point` lifted by `offset`, facing up (down with `otherSide`), in the
    // camera space of `worldToCamera`, as (n, d) with n · p + d = 0.
    static Runtime::Vector4 ClipPlane(const Runtime::Matrix4x4& worldToCamera, Runtime::Vector3 point,
                                      float offset, bool otherSide);

    int _reflectionSizeDivider = 1;
    float _clippingPlaneOffset = 0.05f;
    Runtime::LayerMask _groundLayerMask{1u};
    // Layers the mirror camera leaves out: the reflective surfaces themselves ("Water"), and whatever
    // the scene puts there besides, such as effects stuck to the lens.
    Runtime::LayerMask _leftOutLayers = Runtime::LayerMask::Of(4);
    bool _otherSide = false;

private:
    void Initialize(Runtime::Camera& source);
    void KeepTexture(const Runtime::Camera& source);
    void ReleaseTexture();
    SettingsController* Settings();

    Runtime::Ref<Runtime::Camera> _sourceCamera;
    Runtime::Ref<Runtime::Camera> _reflectionCamera;
    bool _initialized = false;
    std::shared_ptr<Runtime::RenderTexture> _renderedReflection;
    int _textureWidth = -1;
    int _textureHeight = -1;
    Runtime::Vector3 _reflectionPoint;
    std::weak_ptr<SettingsController> _settings;
};
