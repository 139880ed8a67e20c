#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Quaternion.h"

// Follows a physics body smoothly: bodies move once per fixed step, so a frame sees them jump one
// step or none. This object sits between the poses before and after the last step, as far along as
// the frame is past that step, so whatever measures its motion per frame sees a steady speed.
class InterpolatedFollower : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    void FixedUpdate() override;
    void Update() override;

    Runtime::Ref<Runtime::Transform> _target;
    // Turned by this much relative to the target.
    Runtime::Quaternion _rotationOffset = Runtime::Quaternion::Identity();

private:
    Runtime::Vector3 _beforeStep;
    bool _stepped = false;
};
