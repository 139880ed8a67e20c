/*
 * Stores the box size, calls Refresh() only when a new size differs, and describes the shape on
 * request.
 */
#include "runtime/physics/BoxCollider.h"

namespace Runtime
{

void BoxCollider::SetSize(Vector3 size)
{
    if (!(_size == size))
    {
        _size = size;
        Refresh();
    }
}

detail::ColliderDesc BoxCollider::DescribeShape() const
{
    detail::ColliderDesc desc;
    desc.type = detail::ShapeType::Box;
    desc.size = _size;
    return desc;
}

} // namespace Runtime
