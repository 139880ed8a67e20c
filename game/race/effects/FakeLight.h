#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Vector3.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"

// A light flare: grows as the flare's forward axis turns to face the camera, from nothing at 135°
// to full size at 180°, and its first child rolls with the view. At no size the child's renderer is
// switched off, so a flare facing away costs no draw.
class FakeLight : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    void Start() override;
    void LateUpdate() override;

    // The scale for the angle in degrees between the flare's and the camera's forward axes.
    static float ScaleForAngle(float degrees);
    // The scale for these two forward axes (0 when either has no length).
    static float ScaleFor(Runtime::Vector3 flareForward, Runtime::Vector3 cameraForward);
    // The first child's z angle for these two forward axes.
    static float RollFor(Runtime::Vector3 flareForward, Runtime::Vector3 cameraForward);

    // The main camera unless set.
    Runtime::Ref<Runtime::Camera> _camera;

private:
    Runtime::Ref<Runtime::Renderer> _glow;
};
