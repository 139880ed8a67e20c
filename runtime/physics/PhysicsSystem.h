#pragma once

#include "runtime/core/IEngineSystem.h"

namespace Runtime
{

// Plugs the physics world into the engine: one world step per fixed step, after the components'
// FixedUpdate, then the collision and trigger callbacks.
class PhysicsSystem final : public IEngineSystem
{
public:
    void OnFixedStep(float dt) override;
    void OnAfterFixedStep() override;
};

} // namespace Runtime
