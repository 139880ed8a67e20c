#pragma once

#include "runtime/physics/Collider.h"

namespace Runtime
{

class SphereCollider final : public Collider
{
public:
    explicit SphereCollider(float radius = 0.5f) : _radius(radius) {}

    // Scaled by the largest axis of the object's scale.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    detail::ColliderDesc DescribeShape() const override;

private:
    float _radius;
};

} // namespace Runtime
