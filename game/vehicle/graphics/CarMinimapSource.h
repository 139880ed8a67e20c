#pragma once

#include "game/vehicle/graphics/IMinimapOffsetSource.h"
#include "game/vehicle/graphics/IMinimapRotationSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Vector2.h"

// Where the car's marker goes on the minimap: its offset from the track's minimap zero point and its
// heading.
class CarMinimapSource : public Runtime::Component, public IMinimapOffsetSource, public IMinimapRotationSource
{
public:
    void SetWorldMinimapZeroPoint(Runtime::Transform* zero) { WorldMinimapZeroPoint = zero; }

    Runtime::Vector2 MinimapOffset() const override;
    float MinimapRotation() const override { return GetTransform().LocalEulerAngles().y; }

    Runtime::Ref<Runtime::Transform> WorldMinimapZeroPoint;
};
