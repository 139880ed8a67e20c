#pragma once

#include "game/vehicle/InputModule.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

// Turns the steering-wheel picture with the steering input: a quarter turn at full lock.
class Wheel : public Runtime::Component
{
public:
    void Update() override;
    void SetInputModule(InputModule& inputModule) { _inputModule = inputModule; }

private:
    Runtime::Ref<InputModule> _inputModule;
};
