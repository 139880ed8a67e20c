#pragma once

#include "runtime/physics/Collider.h"

namespace Runtime
{

class BoxCollider final : public Collider
{
public:
    explicit BoxCollider(Vector3 size = Vector3::One()) : _size(size) {}

    // Full size along each local axis, before the object's scale.
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

protected:
    detail::ColliderDesc DescribeShape() const override;

private:
    Vector3 _size;
};

} // namespace Runtime
