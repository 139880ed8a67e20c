#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/AnimationCurve.h"
#include "runtime/math/Vector2.h"
#include "runtime/render/Renderer.h"

#include <string>
#include <vector>

// Scrolls a texture of every listed renderer's own material: offset = direction × speedCurve(game
// time / duration). A looping curve makes a conveyor, running water or marching arrows.
class MaterialTextureUVOffset : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    void Update() override;

    // The offset at game time `seconds`.
    Runtime::Vector2 OffsetAt(float seconds) const;

    std::vector<Runtime::Ref<Runtime::Renderer>> _renderer;
    std::string _propertyName = "_MainTex";
    Runtime::Vector2 _direction{1, 0};
    float _duration = 1.0f;
    // One pass over 0..1, repeated.
    Runtime::AnimationCurve _speedCurve = LoopingRamp();

    static Runtime::AnimationCurve LoopingRamp();
};
