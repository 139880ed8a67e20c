#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/render/Camera.h"

// Turns a world-space canvas to face the main camera every frame: it looks at 2 × its position − the
// camera's position (away from the camera, so the canvas's front is towards it), with world up.
class CanvasBillboard : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    void LateUpdate() override;

private:
    Runtime::Ref<Runtime::Camera> _mainCamera; // found lazily
};
