#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

// Moves towards its target at a steady speed (units per second).
class Follow : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    void SetTarget(Runtime::Transform* target) { _target = target; }
    void LateUpdate() override;

    float _speed = 10.0f;

private:
    Runtime::Ref<Runtime::Transform> _target;
};
