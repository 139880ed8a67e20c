/*
 * Describes a sphere of the stored radius to the physics scene, and refreshes the registration
 * when that radius changes.
 */
#include "runtime/physics/SphereCollider.h"

namespace Runtime
{

void SphereCollider::SetRadius(float radius)
{
    if (_radius != radius)
    {
        _radius = radius;
        Refresh();
    }
}

detail::ColliderDesc SphereCollider::DescribeShape() const
{
    detail::ColliderDesc desc;
    desc.type = detail::ShapeType::Sphere;
    desc.radius = _radius;
    return desc;
}

} // namespace Runtime
