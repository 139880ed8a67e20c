#pragma once

#include "game/race/effects/AnimatorParameters.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

#include <vector>

// Bends a jointed whip antenna from the two sway values its animator holds ("backFront" and
// "leftRight", 0.5 upright): each joint takes a share of the lean, eased so a jolt swings it
// rather than snapping.
class AntennaBend : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    void LateUpdate() override;

    Runtime::Ref<AnimatorParameters> _animator;
    std::vector<Runtime::Ref<Runtime::Transform>> _joints;
    float _maxLean = 55.0f;       // degrees over the whole antenna at 0 or 1
    float _responsiveness = 9.0f; // per second

private:
    float _backFront = 0.0f;
    float _leftRight = 0.0f;
};
