#pragma once

namespace Montaro::Models::Application
{

// One tuning set. Speeds in km/h and angles in degrees here; the receivers convert.
struct CarParams
{
    int ID = 0;
    float Acceleration = 0;
    float BrakeEfficiency = 0;
    float MaxSpeed = 0;
    float SidewaysDragMultiplier = 0;
    float MaxSteerSpeed = 0;
    float SteerForce = 0;
    float StartNitroFuel = 0;
    float NitroCapacity = 0;
    float NitroConsumption = 0;
    float NitroAcceleration = 0;
    float NitroRegeneration = 0;
    float NitroPerBottle = 0;
    float NitroPerDrivingPoint = 0;
    int DrivingPointPerActivity = 0;
    float PointsDiscardThreshold = 0;
    float MultiplierIncrement = 0;
    float MaxMultiplier = 0;
    float NitroDuration = 0;
};

} // namespace Montaro::Models::Application
