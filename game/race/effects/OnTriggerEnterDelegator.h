#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/physics/Collider.h"

// Passes its trigger's enter callbacks on, so a parent (a confetti gantry) can listen to a child
// trigger.
class OnTriggerEnterDelegator : public Runtime::Component
{
public:
    void OnTriggerEnter(Runtime::Collider& other) override { _onTriggerEnter.Raise(other); }

    Runtime::Event<Runtime::Collider&> _onTriggerEnter;
};
