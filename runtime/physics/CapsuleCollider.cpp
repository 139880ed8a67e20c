/*
 * Stores a capsule's dimensions and axis and turns them into a shape description. A setter that
 * finds a real change calls Refresh, so an enabled collider is registered again with the new
 * shape.
 */
#include "runtime/physics/CapsuleCollider.h"

#include <algorithm>

namespace Runtime
{

void CapsuleCollider::SetRadius(float radius)
{
    if (_radius != radius)
    {
        _radius = radius;
        Refresh();
    }
}

void CapsuleCollider::SetHeight(float height)
{
    if (_height != height)
    {
        _height = height;
        Refresh();
    }
}

void CapsuleCollider::SetDirection(int direction)
{
    direction = std::clamp(direction, 0, 2);
    if (_direction != direction)
    {
        _direction = direction;
        Refresh();
    }
}

detail::ColliderDesc CapsuleCollider::DescribeShape() const
{
    detail::ColliderDesc desc;
    desc.type = detail::ShapeType::Capsule;
    desc.radius = _radius;
    desc.height = _height;
    // The constructor stores the direction unclamped, so the range is enforced here too.
    desc.direction = std::clamp(_direction, 0, 2);
    return desc;
}

} // namespace Runtime
