#pragma once

// A speed readout in m/s.
class ISpeedometer
{
public:
    virtual ~ISpeedometer() = default;
    virtual float CurrentSpeed() const = 0;
    virtual float MaxSpeed() const = 0;
};
