/*
 * Forwards the engine's fixed-step hooks to the physics scene: the step, then callback delivery.
 */
#include "runtime/physics/PhysicsSystem.h"

#include "runtime/physics/detail/PhysicsScene.h"

namespace Runtime
{

void PhysicsSystem::OnFixedStep(float dt)
{
    detail::PhysicsScene::Get().Step(dt);
}

void PhysicsSystem::OnAfterFixedStep()
{
    detail::PhysicsScene::Get().Deliver();
}

} // namespace Runtime
