#pragma once

#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/Rigidbody.h"

// What the player-car step of the race scene offers the steps after it.
class IPlayerCarBuilderEntry
{
public:
    virtual ~IPlayerCarBuilderEntry() = default;
    virtual Runtime::Transform* CarTransform() const = 0;
    virtual void SetCarTransform(Runtime::Transform* transform) = 0;
    virtual Runtime::Rigidbody* CarRigidbody() const = 0;
    virtual void SetCarRigidbody(Runtime::Rigidbody* rigidbody) = 0;
};
