#pragma once

#include "game/vehicle/ISpeedometer.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/physics/Rigidbody.h"

// A plain readout of a body's speed; it knows no maximum, so MaxSpeed reads the current speed too.
class Speedometer : public Runtime::Component, public ISpeedometer
{
public:
    void Awake() override;
    float CurrentSpeed() const override;
    float MaxSpeed() const override { return CurrentSpeed(); }

    void SetRigidbody(Runtime::Rigidbody& rigidbody) { _rigidbody = rigidbody; }

private:
    Runtime::Ref<Runtime::Rigidbody> _rigidbody;
};
