#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Vector2.h"

// Where the car's marker goes on the minimap: its offset from the track's minimap zero point and its
// heading.
class CarMinimapSource : public Runtime::Component
{
public:
    void SetWorldMinimapZeroPoint(Runtime::Transform* zero) { WorldMinimapZeroPoint = zero; }

    Runtime::Vector2 MinimapOffset() const;
    float MinimapRotation() const { return GetTransform().LocalEulerAngles().y; }

    Runtime::Ref<Runtime::Transform> WorldMinimapZeroPoint;
};
