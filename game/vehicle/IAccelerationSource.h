#pragma once

// Extra thrust a module adds to the car: m/s² along the car's heading, summed by SimpleCarControls
// every physics step and scaled by ground contact.
class IAccelerationSource
{
public:
    virtual ~IAccelerationSource() = default;
    virtual float CurrentAcceleration() const = 0;
};
