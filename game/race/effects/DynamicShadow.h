#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Color.h"
#include "runtime/render/Light.h"
#include "runtime/render/MeshRenderer.h"

#include <cstdint>

// A blob shadow: a dark quad laid on the ground under the object, pushed away from the sun and
// fading with height.
class DynamicShadow : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    explicit DynamicShadow(Runtime::Transform& shadowObject) : shadowObjectTransform(&shadowObject) {}

    void Awake() override;
    void LateUpdate() override;

    // The tint's alpha at height d above the ground.
    float AlphaAt(float d) const;

    Runtime::Ref<Runtime::Transform> shadowObjectTransform;
    float groundSearchOffset = 1.0f;
    float shadowOffGroundDistance = 0.03f;
    float maxShadowDistance = 8.0f;
    uint32_t groundLayerMask = 1u;
    Runtime::Ref<Runtime::Light> directionalLight;
    Runtime::Color shadowTintColor{1, 1, 1, 1};
    static constexpr const char* TintColor = "_TintColor";

private:
    Runtime::Ref<Runtime::MeshRenderer> _renderer;
};
