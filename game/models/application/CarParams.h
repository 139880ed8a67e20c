/*
 * Declares a plain record of car tuning values, from speed and steering to nitro and driving
 * points; nothing here clamps or checks them. Each value starts at zero, so a set that was never
 * filled in has no acceleration or top speed rather than a usable default.
 */
#pragma once

#include "game/core/architecture/MemberTable.h"

namespace Montaro::Models::Application
{

// One tuning set. Speeds in km/h and angles in degrees here; the receivers convert.
struct CarParams : Hollowpine::Core::Architecture::IHasMemberTable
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

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
};

} // namespace Montaro::Models::Application
