/*
 * Declares a capsule-shaped collider whose dimensions and axis can be changed whether or not it is
 * enabled.
 */
#pragma once

#include "runtime/physics/Collider.h"

namespace Runtime
{

class CapsuleCollider final : public Collider
{
public:
    // The direction is stored as given, without SetDirection's clamp to 0..2; DescribeShape clamps
    // it when the shape is built.
    CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1)
        : _radius(radius), _height(height), _direction(direction)
    {
    }

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // Total height, caps included.
    float Height() const { return _height; }
    void SetHeight(float height);
    // Axis of the capsule: 0 = x, 1 = y, 2 = z.
    int Direction() const { return _direction; }
    void SetDirection(int direction);

protected:
    detail::ColliderDesc DescribeShape() const override;

private:
    float _radius;
    float _height;
    int _direction;
};

} // namespace Runtime
