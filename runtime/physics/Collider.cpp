/*
 * Moves a collider in and out of the shared physics scene as it is enabled, disabled, changed or
 * destroyed. Setters act only on a real difference and leave the rest to Refresh.
 */
#include "runtime/physics/Collider.h"

#include "runtime/physics/detail/PhysicsScene.h"

namespace Runtime
{

Collider::~Collider()
{
    detail::PhysicsScene::Get().Unregister(*this);
}

void Collider::SetIsTrigger(bool isTrigger)
{
    if (_isTrigger != isTrigger)
    {
        _isTrigger = isTrigger;
        Refresh();
    }
}

void Collider::SetCenter(Vector3 center)
{
    if (!(_center == center))
    {
        _center = center;
        Refresh();
    }
}

void Collider::SetFriction(float friction)
{
    if (_friction != friction)
    {
        _friction = friction;
        Refresh();
    }
}

void Collider::SetBounciness(float bounciness)
{
    if (_bounciness != bounciness)
    {
        _bounciness = bounciness;
        Refresh();
    }
}

void Collider::OnEnable()
{
    _wanted = true;
    detail::PhysicsScene::Get().Register(*this);
}

void Collider::OnDisable()
{
    // While this is false Refresh does nothing, so setters on a disabled collider only store their
    // value.
    _wanted = false;
    detail::PhysicsScene::Get().Park(*this);
}

void Collider::Refresh()
{
    if (_wanted)
    {
        // The old registration has to go first, so that the collider is never registered twice.
        detail::PhysicsScene::Get().Unregister(*this);
        detail::PhysicsScene::Get().Register(*this);
    }
}

} // namespace Runtime
